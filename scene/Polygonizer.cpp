// Marching cubes without a case table: the crossings on each cell face are joined into segments
// from the face's sign pattern, and the segments are chained into closed polygons.
#include "scene/Polygonizer.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// A cell's corners are numbered by three bits (polygonizeCell says which); its six faces have
// four corners each.
constexpr int cellCorners = 8;
constexpr int cellFaces = 6;
constexpr int faceCornerCount = 4;
constexpr unsigned faceCornerMask = (1u << faceCornerCount) - 1;
constexpr int slabBit = 1, rowBit = 2, columnBit = 4;
// Each face gives two segments at the most.
constexpr int cellSegmentLimit = 2 * cellFaces;
// The sign bits of a value; a value of exactly 0 has neither.
constexpr std::uint32_t positiveSign = 1, negativeSign = 2;
// Cells are looked through as many at a time as a 64-bit word holds bytes.
constexpr int cellsAtATime = sizeof(std::uint64_t);

// The corners of an edge differ in the bit of its axis (1, 2 or 4): its name is the lower corner
// plus eight times the axis (0 to 2).
constexpr int edgeName(int from, int to) {
    return (from & to) | ((from ^ to) >> 1) * cellCorners;
}
constexpr int edgeNameCount = 3 * cellCorners;

// One corner of a cell: the function's value and the grid point.
struct Sample {
    float value;
    float x, y, z;
};

struct Point {
    float x, y, z;
};

// From the crossing on one edge of a cell to the crossing on another, edges named as Cell names
// them.
struct Segment {
    unsigned char start, end;
};

bool samePoint(const Point& a, const Point& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// A slab holds the values of one grid index i: rows[j][k], sampled at (x of i, gridY[j],
// gridZ[k]). The grid points are kept once per axis, not with every value.
typedef float** Slab;

// State of the call in progress; null slabs outside a call.
ZelSurfaceFunction surface = nullptr;
int cellsY = 0, cellsZ = 0;
Slab previousSlab = nullptr;
Slab currentSlab = nullptr;
float previousX = 0, currentX = 0;
float* gridY = nullptr;
float* gridZ = nullptr;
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

// Never asks for 0 bytes: malloc may answer that with null, which would read as a failure.
void* allocate(size_t elementSize, int count) {
    return std::malloc(elementSize * static_cast<size_t>(count > 0 ? count : 1));
}

void freeSlab(Slab slab, int rows) {
    if (!slab)
        return;
    for (int j = 0; j < rows; ++j)
        std::free(slab[j]);
    std::free(slab);
}

Slab allocateSlab(int rows, int columns) {
    Slab slab = static_cast<Slab>(allocate(sizeof(float*), rows));
    if (!slab)
        return nullptr;
    for (int j = 0; j < rows; ++j)
        slab[j] = nullptr;
    for (int j = 0; j < rows; ++j) {
        slab[j] = static_cast<float*>(allocate(sizeof(float), columns));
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

// Null when it cannot be allocated.
float* gridCoordinates(int cells, float a, float b) {
    const int count = sampleCount(cells);
    float* coordinates = static_cast<float*>(allocate(sizeof(float), count));
    if (coordinates)
        for (int index = 0; index < count; ++index)
            coordinates[index] = gridCoordinate(index, cells, a, b);
    return coordinates;
}

// The compiler cannot know that the surface function leaves the module state alone and would
// read it again for every call: the loop works on copies.
void fillSlab(Slab slab, float x) {
    const ZelSurfaceFunction f = surface;
    const float* const y = gridY;
    const float* const z = gridZ;
    const int rows = cellsY, columns = cellsZ;
    for (int j = 0; j <= rows; ++j) {
        float* const row = slab[j];
        for (int k = 0; k <= columns; ++k)
            row[k] = f(x, y[j], z[k]);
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

// The eight corners of one cell with their signs as bit masks (bit c for corner c; a value of
// exactly 0 is in neither, so it never makes a crossing), and the crossings of its edges, each
// worked out when a face first needs it: the two faces that share an edge use the same point.
class Cell {
public:
    Sample corners[cellCorners];
    unsigned positive = 0;
    unsigned negative = 0;

    // The name of the edge, with its crossing point worked out.
    int crossing(int from, int to) {
        const int edge = edgeName(from, to);
        if (!(known_ & 1u << edge)) {
            points_[edge] = crossingPoint(corners[from], corners[to]);
            known_ |= 1u << edge;
        }
        return edge;
    }

    const Point& point(int edge) const { return points_[edge]; }

    // Points are compared, not edge names: two edges may round to the same point.
    bool samePoint(int edge, int other) const {
        return edge == other || ::samePoint(points_[edge], points_[other]);
    }

    // Forgets the signs and crossings for a new cell. The crossings on the face it shares with
    // the previous cell of its row, when there is one (corners 4 to 7 there, 0 to 3 here), are
    // the same points: they are taken over, not worked out again. An edge there is the edge
    // named columnBit lower here.
    void startOver(const Cell* previous) {
        positive = negative = 0;
        known_ = 0;
        if (!previous)
            return;
        constexpr int farFaceEdges[] = {edgeName(4, 5), edgeName(6, 7), edgeName(4, 6),
                                        edgeName(5, 7)};
        constexpr std::uint32_t farFace = 1u << farFaceEdges[0] | 1u << farFaceEdges[1] |
                                          1u << farFaceEdges[2] | 1u << farFaceEdges[3];
        const std::uint32_t shared = previous->known_ & farFace;
        for (int edge : farFaceEdges)
            if (shared & 1u << edge)
                points_[edge - columnBit] = previous->points_[edge];
        known_ = shared >> columnBit;
    }

private:
    Point points_[edgeNameCount];
    std::uint32_t known_ = 0;
};

constexpr int faceCorners[cellFaces][faceCornerCount] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 2, 6, 4},
                                                         {1, 5, 7, 3}, {2, 3, 7, 6}, {0, 4, 5, 1}};

// For each face and each set of corners of a cell (bit c for corner c), the face's corners that
// are in the set, as bits 0 to 3 in the face's order.
constexpr int cornerSets = 1 << cellCorners;
struct FaceCornerBits {
    unsigned char bits[cellFaces][cornerSets];
};

constexpr FaceCornerBits makeFaceCornerBits() {
    FaceCornerBits table{};
    for (int face = 0; face < cellFaces; ++face)
        for (int set = 0; set < cornerSets; ++set)
            for (int e = 0; e < faceCornerCount; ++e)
                table.bits[face][set] |= ((set >> faceCorners[face][e]) & 1) << e;
    return table;
}

constexpr FaceCornerBits faceCornerBits = makeFaceCornerBits();

void appendOriented(Segment* segments, int& count, const int* crossings, const bool* flags, int p,
                    int q) {
    const unsigned char from = static_cast<unsigned char>(crossings[p]);
    const unsigned char to = static_cast<unsigned char>(crossings[q]);
    segments[count++] = flags[p] ? Segment{from, to} : Segment{to, from};
}

void faceSegments(int face, Cell& cell, Segment* segments, int& count) {
    const int* corner = faceCorners[face];
    // Bit e of each: corner e of the face, or the next one, is positive or negative.
    const unsigned positive = faceCornerBits.bits[face][cell.positive];
    const unsigned negative = faceCornerBits.bits[face][cell.negative];
    const unsigned nextPositive =
        (positive >> 1 | positive << (faceCornerCount - 1)) & faceCornerMask;
    const unsigned nextNegative =
        (negative >> 1 | negative << (faceCornerCount - 1)) & faceCornerMask;
    // The edges from corner e to corner e + 1 with opposite signs at their ends; one or three of
    // them (next to a value of exactly 0) give no segment.
    const unsigned crossedEdges = (positive & nextNegative) | (negative & nextPositive);
    constexpr unsigned char bitCount[faceCornerMask + 1] = {0, 1, 1, 2, 1, 2, 2, 3,
                                                            1, 2, 2, 3, 2, 3, 3, 4};
    const int found = bitCount[crossedEdges];
    if (found != 2 && found != 4)
        return;
    // Numbered in the order of the edges; the flag says whether the edge's second end is
    // positive.
    int crossings[faceCornerCount];
    bool flags[faceCornerCount];
    for (int e = 0, n = 0; e < faceCornerCount; ++e) {
        if (crossedEdges >> e & 1) {
            crossings[n] = cell.crossing(corner[e], corner[(e + 1) % faceCornerCount]);
            flags[n] = nextPositive >> e & 1;
            ++n;
        }
    }
    if (found == 2) {
        appendOriented(segments, count, crossings, flags, 0, 1);
    } else {
        // The centre's sign decides which way an ambiguous face joins its crossings.
        const Sample& first = cell.corners[corner[0]];
        float cx = first.x, cy = first.y, cz = first.z;
        for (int c = 1; c < faceCornerCount; ++c) {
            const Sample& next = cell.corners[corner[c]];
            cx += next.x;
            cy += next.y;
            cz += next.z;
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

// The polygon's points are the crossings of the edges in chain order.
void emitPolygon(const Cell& cell, const int* edges, int count) {
    polygonOutput->begin();
    if (count >= 3) {
        const Point& p0 = cell.point(edges[0]);
        const Point& p1 = cell.point(edges[1]);
        const Point& p2 = cell.point(edges[2]);
        const float ux = p0.x - p1.x, uy = p0.y - p1.y, uz = p0.z - p1.z;
        const float vx = p2.x - p1.x, vy = p2.y - p1.y, vz = p2.z - p1.z;
        polygonOutput->normal(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx);
    }
    for (int n = count - 1; n >= 0; --n) {
        const Point& p = cell.point(edges[n]);
        polygonOutput->vertex(p.x, p.y, p.z);
    }
    polygonOutput->end();
}

void chainSegments(const Cell& cell, Segment* segments, int count) {
    int edges[cellSegmentLimit];
    int edgeCount = 0;
    for (int s = 0; s < count; ++s) {
        edges[edgeCount++] = segments[s].start;
        int next = -1;
        for (int t = s + 1; t < count; ++t) {
            if (cell.samePoint(segments[t].start, segments[s].end)) {
                next = t;
                break;
            }
        }
        if (next < 0) {
            emitPolygon(cell, edges, edgeCount);
            edgeCount = 0;
        } else {
            std::swap(segments[next], segments[s + 1]);
        }
    }
}

// Corner bits: slabBit selects the current slab, rowBit row j + 1, columnBit column k + 1. The
// previous cell is the row's cell k - 1 when it was polygonised, else null.
void polygonizeCell(int j, int k, Cell& cell, const Cell* previous) {
    cell.startOver(previous);
    for (int c = 0; c < cellCorners; ++c) {
        const int row = j + ((c & rowBit) ? 1 : 0);
        const int column = k + ((c & columnBit) ? 1 : 0);
        const bool current = c & slabBit;
        const float value = (current ? currentSlab : previousSlab)[row][column];
        cell.corners[c] = Sample{value, current ? currentX : previousX, gridY[row], gridZ[column]};
        cell.positive |= (value > 0 ? 1u : 0u) << c;
        cell.negative |= (value < 0 ? 1u : 0u) << c;
    }
    Segment segments[cellSegmentLimit];
    int count = 0;
    for (int face = 0; face < cellFaces; ++face)
        faceSegments(face, cell, segments, count);
    chainSegments(cell, segments, count);
}

// The signs of the two values of each k in row j of both slabs: positiveSign for a positive one,
// negativeSign for a negative one. 32-bit, not bytes: stores of char may alias the values and
// would keep the loop from being vectorised.
void columnSigns(int j, std::uint32_t* signs) {
    const float* previous = previousSlab[j];
    const float* current = currentSlab[j];
    for (int k = 0; k <= cellsZ; ++k) {
        const float a = previous[k], b = current[k];
        signs[k] = ((a > 0) | (b > 0)) * positiveSign | ((a < 0) | (b < 0)) * negativeSign;
    }
}

// Only a cell with a positive and a negative corner can have an edge whose ends have opposite
// signs: the others give no crossing, no segment and no face-centre evaluation, so they are
// passed by. The cells with both signs are found from the column signs of rows j and j + 1 a
// block at a time, in a loop the compiler vectorises, and looked through cellsAtATime at a time.
void polygonizeRow(int j, const std::uint32_t* lower, const std::uint32_t* upper) {
    constexpr int blockCells = 256;
    constexpr std::uint32_t mixedSigns = positiveSign | negativeSign;
    unsigned char bothSigns[blockCells];
    Cell rowCells[2];
    // No cell yet: not even cell -1 is the one before the first.
    int lastCell = -2;
    for (int first = 0; first < cellsZ; first += blockCells) {
        const int cells = cellsZ - first < blockCells ? cellsZ - first : blockCells;
        const int wholeWords = (cells + cellsAtATime - 1) / cellsAtATime * cellsAtATime;
        for (int c = 0; c < wholeWords; ++c) {
            const int k = first + c;
            bothSigns[c] =
                c < cells && (lower[k] | lower[k + 1] | upper[k] | upper[k + 1]) == mixedSigns;
        }
        for (int word = 0; word < cells; word += cellsAtATime) {
            std::uint64_t any;
            std::memcpy(&any, bothSigns + word, sizeof any);
            if (any == 0)
                continue;
            for (int c = word; c < word + cellsAtATime; ++c) {
                if (!bothSigns[c])
                    continue;
                const int k = first + c;
                polygonizeCell(j, k, rowCells[k & 1],
                               lastCell == k - 1 ? &rowCells[(k - 1) & 1] : nullptr);
                lastCell = k;
            }
        }
    }
}

} // namespace

int polygonizeSurface(ZelSurfaceFunction f, float ax, float ay, float az, float bx, float by,
                      float bz, int nx, int ny, int nz, SurfacePolygonOutput& output) {
    surface = f;
    cellsY = ny;
    cellsZ = nz;
    polygonOutput = &output;
    const int rows = sampleCount(ny);
    const int columns = sampleCount(nz);
    gridY = gridCoordinates(ny, ay, by);
    gridZ = gridY ? gridCoordinates(nz, az, bz) : nullptr;
    previousSlab = gridZ ? allocateSlab(rows, columns) : nullptr;
    currentSlab = previousSlab ? allocateSlab(rows, columns) : nullptr;
    // The column signs of two rows; wide enough for the loops that read whole words of cells.
    const int signColumns = (nz > 0 ? nz : 0) + 1 + cellsAtATime;
    std::uint32_t* lower = static_cast<std::uint32_t*>(
        currentSlab ? allocate(sizeof(std::uint32_t), signColumns) : nullptr);
    std::uint32_t* upper =
        static_cast<std::uint32_t*>(lower ? allocate(sizeof(std::uint32_t), signColumns) : nullptr);
    int result = 0;
    if (upper) {
        std::memset(lower, 0, sizeof(std::uint32_t) * signColumns);
        std::memset(upper, 0, sizeof(std::uint32_t) * signColumns);
        previousX = gridCoordinate(0, nx, ax, bx);
        fillSlab(previousSlab, previousX);
        for (int i = 1; i <= nx; ++i) {
            currentX = gridCoordinate(i, nx, ax, bx);
            fillSlab(currentSlab, currentX);
            if (ny > 0)
                columnSigns(0, lower);
            for (int j = 0; j < ny; ++j) {
                columnSigns(j + 1, upper);
                polygonizeRow(j, lower, upper);
                std::swap(lower, upper);
            }
            std::swap(previousSlab, currentSlab);
            previousX = currentX;
        }
        result = 1;
    }
    freeSlab(previousSlab, rows);
    freeSlab(currentSlab, rows);
    std::free(lower);
    std::free(upper);
    std::free(gridY);
    std::free(gridZ);
    previousSlab = currentSlab = nullptr;
    gridY = gridZ = nullptr;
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
