// Marching cubes without a case table: the crossings on each cell face are joined into segments
// from the face's sign pattern, and the segments are chained into closed polygons.
#include "scene/Polygonizer.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

struct Sample {
    float value;
    float x, y, z;
};

struct Point {
    float x, y, z;
};

struct Segment {
    Point start, end;
};

bool samePoint(const Point& a, const Point& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// A slab holds the samples of one grid index i: rows[j][k].
typedef Sample** Slab;

// State of the call in progress; null slabs outside a call.
ZelSurfaceFunction surface = nullptr;
int cellsX = 0, cellsY = 0, cellsZ = 0;
Slab previousSlab = nullptr;
Slab currentSlab = nullptr;
SurfacePolygonOutput* polygonOutput = nullptr;

class OpenGlPolygonOutput : public SurfacePolygonOutput {
public:
    void begin() override { glBegin(GL_POLYGON); }
    void normal(float x, float y, float z) override { glNormal3f(x, y, z); }
    void vertex(float x, float y, float z) override { glVertex3f(x, y, z); }
    void end() override { glEnd(); }
};

// Negative counts give no samples along that axis (the row loops then do nothing).
int sampleCount(int cells) {
    return cells < 0 ? 0 : cells + 1;
}

void freeSlab(Slab slab, int rows) {
    if (!slab)
        return;
    for (int j = 0; j < rows; ++j)
        std::free(slab[j]);
    std::free(slab);
}

Slab allocateSlab(int rows, int columns) {
    // Never ask for 0 bytes: malloc may answer that with null, which would read as a failure.
    Slab slab = static_cast<Slab>(std::malloc(sizeof(Sample*) * (rows > 0 ? rows : 1)));
    if (!slab)
        return nullptr;
    for (int j = 0; j < rows; ++j)
        slab[j] = nullptr;
    for (int j = 0; j < rows; ++j) {
        slab[j] = static_cast<Sample*>(std::malloc(sizeof(Sample) * (columns > 0 ? columns : 1)));
        if (!slab[j]) {
            freeSlab(slab, rows);
            return nullptr;
        }
    }
    return slab;
}

// Position of grid index `index` of `cells` between b (index 0) and a (index cells). A single
// plane (cells = 0) lies at b.
float gridCoordinate(int index, int cells, float a, float b) {
    const double fraction = cells == 0 ? 0.0 : static_cast<double>(index) / cells;
    return static_cast<float>((1.0 - fraction) * b + fraction * a);
}

void fillSlab(Slab slab, int i, float ax, float ay, float az, float bx, float by, float bz) {
    const float x = gridCoordinate(i, cellsX, ax, bx);
    for (int j = 0; j <= cellsY; ++j) {
        const float y = gridCoordinate(j, cellsY, ay, by);
        Sample* row = slab[j];
        for (int k = 0; k <= cellsZ; ++k) {
            const float z = gridCoordinate(k, cellsZ, az, bz);
            row[k].value = surface(x, y, z);
            row[k].x = x;
            row[k].y = y;
            row[k].z = z;
        }
    }
}

// Computed from the lower end whichever way the edge is given, so the two faces sharing an edge
// find bit-identical points; the chaining compares them exactly. Each of the three steps (d, t,
// the point) is worked out in double and rounded to float once at its end.
Point crossingPoint(const Sample& p, const Sample& q) {
    const Sample& low = p.value < q.value ? p : q;
    const Sample& high = p.value < q.value ? q : p;
    const float dx = low.x - high.x;
    const float dy = low.y - high.y;
    const float dz = low.z - high.z;
    const double t =
        static_cast<float>(double(low.value) / (double(low.value) - double(high.value)));
    return Point{static_cast<float>(low.x - t * dx), static_cast<float>(low.y - t * dy),
                 static_cast<float>(low.z - t * dz)};
}

// Opposite signs; a value of exactly 0 never makes a crossing.
bool crossed(float a, float b) {
    return (a < 0 && b > 0) || (a > 0 && b < 0);
}

void appendOriented(Segment* segments, int& count, const Point* crossings, const bool* flags, int p,
                    int q) {
    if (flags[p])
        segments[count++] = Segment{crossings[p], crossings[q]};
    else
        segments[count++] = Segment{crossings[q], crossings[p]};
}

void faceSegments(const Sample* const face[4], Segment* segments, int& count) {
    Point crossings[4];
    bool flags[4];
    int found = 0;
    for (int e = 0; e < 4; ++e) {
        const Sample& from = *face[e];
        const Sample& to = *face[(e + 1) % 4];
        if (crossed(from.value, to.value)) {
            crossings[found] = crossingPoint(from, to);
            flags[found] = to.value > 0;
            ++found;
        }
    }
    if (found == 2) {
        appendOriented(segments, count, crossings, flags, 0, 1);
    } else if (found == 4) {
        // The centre's sign decides which way an ambiguous face joins its crossings.
        float cx = face[0]->x, cy = face[0]->y, cz = face[0]->z;
        for (int c = 1; c < 4; ++c) {
            cx += face[c]->x;
            cy += face[c]->y;
            cz += face[c]->z;
        }
        const bool centrePositive = surface(cx * 0.25f, cy * 0.25f, cz * 0.25f) > 0;
        if (centrePositive != flags[0]) {
            appendOriented(segments, count, crossings, flags, 0, 1);
            appendOriented(segments, count, crossings, flags, 2, 3);
        } else {
            appendOriented(segments, count, crossings, flags, 1, 2);
            appendOriented(segments, count, crossings, flags, 3, 0);
        }
    }
}

void emitPolygon(const Point* points, int count) {
    polygonOutput->begin();
    if (count >= 3) {
        const Point& p0 = points[0];
        const Point& p1 = points[1];
        const Point& p2 = points[2];
        const float ux = p0.x - p1.x, uy = p0.y - p1.y, uz = p0.z - p1.z;
        const float vx = p2.x - p1.x, vy = p2.y - p1.y, vz = p2.z - p1.z;
        polygonOutput->normal(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx);
    }
    for (int n = count - 1; n >= 0; --n)
        polygonOutput->vertex(points[n].x, points[n].y, points[n].z);
    polygonOutput->end();
}

void chainSegments(Segment* segments, int count) {
    Point points[12];
    int pointCount = 0;
    for (int s = 0; s < count; ++s) {
        points[pointCount++] = segments[s].start;
        int next = -1;
        if (s + 1 < count) {
            for (int t = s + 1; t < count; ++t) {
                if (samePoint(segments[t].start, segments[s].end)) {
                    next = t;
                    break;
                }
            }
        }
        if (next < 0) {
            emitPolygon(points, pointCount);
            pointCount = 0;
        } else {
            std::swap(segments[next], segments[s + 1]);
        }
    }
}

const int faceCorners[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 2, 6, 4},
                               {1, 5, 7, 3}, {2, 3, 7, 6}, {0, 4, 5, 1}};

// Corner bits: 1 selects the current slab, 2 row j + 1, 4 column k + 1.
void polygonizeCell(int j, int k) {
    const Sample* corners[8];
    for (int c = 0; c < 8; ++c) {
        const Slab slab = (c & 1) ? currentSlab : previousSlab;
        corners[c] = &slab[j + ((c >> 1) & 1)][k + ((c >> 2) & 1)];
    }
    Segment segments[12];
    int count = 0;
    for (const auto& corner : faceCorners) {
        const Sample* const face[4] = {corners[corner[0]], corners[corner[1]], corners[corner[2]],
                                       corners[corner[3]]};
        faceSegments(face, segments, count);
    }
    chainSegments(segments, count);
}

} // namespace

int polygonizeSurface(ZelSurfaceFunction f, float ax, float ay, float az, float bx, float by,
                      float bz, int nx, int ny, int nz, SurfacePolygonOutput& output) {
    surface = f;
    cellsX = nx;
    cellsY = ny;
    cellsZ = nz;
    polygonOutput = &output;
    const int rows = sampleCount(ny);
    const int columns = sampleCount(nz);
    previousSlab = allocateSlab(rows, columns);
    currentSlab = previousSlab ? allocateSlab(rows, columns) : nullptr;
    int result = 0;
    if (currentSlab) {
        fillSlab(previousSlab, 0, ax, ay, az, bx, by, bz);
        for (int i = 1; i <= nx; ++i) {
            fillSlab(currentSlab, i, ax, ay, az, bx, by, bz);
            for (int j = 0; j < ny; ++j)
                for (int k = 0; k < nz; ++k)
                    polygonizeCell(j, k);
            std::swap(previousSlab, currentSlab);
        }
        result = 1;
    }
    freeSlab(previousSlab, rows);
    freeSlab(currentSlab, rows);
    previousSlab = currentSlab = nullptr;
    surface = nullptr;
    polygonOutput = nullptr;
    return result;
}

int polygonizeSurface(ZelSurfaceFunction f, float ax, float ay, float az, float bx, float by,
                      float bz, int nx, int ny, int nz) {
    OpenGlPolygonOutput output;
    return polygonizeSurface(f, ax, ay, az, bx, by, bz, nx, ny, nz, output);
}

float implicitSphere(float x, float y, float z) {
    const double dx = x, dy = y, dz = z;
    return static_cast<float>(dx * dx + dy * dy + dz * dz - 0.95);
}

float implicitHeart(float x, float y, float z) {
    const double scale = 1.3f;
    // Y and Z are rounded to float and X is not: the sampled shape depends on it.
    const double X = scale * x;
    const double Y = static_cast<float>(scale * y);
    const double Z = static_cast<float>(scale * z);
    const double a = 2 * X * X + Y * Y + Z * Z - 1;
    return static_cast<float>(a * a * a - (0.1 * X * X + Y * Y) * Z * Z * Z);
}

float implicitKlein(float x, float y, float z) {
    const double X = 5.0 * x, Y = 5.0 * y, Z = 5.0 * z;
    const double g = X * X + Y * Y + Z * Z - 2 * Y - 1;
    // Squared after rounding to float; the last term keeps the full g.
    const double gRounded = static_cast<float>(g);
    return static_cast<float>(
        (gRounded * gRounded - 8 * Z * Z) * (X * X + Y * Y + Z * Z + 2 * Y - 1) + 16 * X * Z * g);
}

float implicitSss(float x, float y, float z) {
    return static_cast<float>(std::sin(6.1 * x) + std::sin(6.1 * y) + std::sin(6.1 * z) - 0.5);
}

float implicitWave(float x, float y, float z) {
    const double dx = x, dy = y;
    return static_cast<float>(0.3 * std::cos(15 * std::sqrt(dx * dx + dy * dy)) - z);
}
