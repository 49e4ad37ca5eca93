/*
 * Runs polygonizeSurface on known functions and examines the polygons it emits. RecordedPolygons
 * receives the calls, stores each polygon and notes any call out of order. Whole-grid tests check
 * counts, closedness and normals, while single-cell tests choose the eight corner signs directly
 * and predict the polygon by hand. The sampled functions receive only coordinates, so corner
 * values and call counts travel through globals, which have to be set before each run that relies
 * on them.
 */
#include "scene/Polygonizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <map>
#include <vector>

namespace {

using Vertex = std::array<float, 3>;

// normal has a meaning only when hasNormal is true, because a polygon can be emitted without one.
struct Polygon {
    std::vector<Vertex> vertices; // in the order they were emitted
    bool hasNormal = false;
    Vertex normal{};
};

// Records the calls and checks that they come in begin, [normal], vertices, end order.
class RecordedPolygons : public SurfacePolygonOutput {
public:
    std::vector<Polygon> polygons;
    // Once false it stays false, so a single check after the run covers the whole sequence of
    // calls.
    bool wellFormed = true;

    void begin() override {
        wellFormed = wellFormed && !open_;
        open_ = true;
        polygons.emplace_back();
    }
    void normal(float x, float y, float z) override {
        // A normal is accepted once for each polygon and only before its first vertex.
        wellFormed =
            wellFormed && open_ && !polygons.back().hasNormal && polygons.back().vertices.empty();
        polygons.back().hasNormal = true;
        polygons.back().normal = {x, y, z};
    }
    void vertex(float x, float y, float z) override {
        wellFormed = wellFormed && open_;
        polygons.back().vertices.push_back({x, y, z});
    }
    void end() override {
        wellFormed = wellFormed && open_;
        open_ = false;
    }

    // Polygons counted by their number of vertices.
    std::map<size_t, int> sizes() const {
        // Sizes that do not occur get no entry, so comparing the whole map also proves that no
        // other sizes were emitted.
        std::map<size_t, int> result;
        for (const Polygon& p : polygons)
            ++result[p.vertices.size()];
        return result;
    }

private:
    bool open_ = false;
};

// polygonizeDemoGrid does not reset this counter, so a test that reads it sets it to zero first.
int functionCalls = 0;

float countedSphere(float x, float y, float z) {
    ++functionCalls;
    return implicitSphere(x, y, z);
}

// Samples the cube from -1 to 1 on each axis. With the default 30 cells there are 31 grid points
// along each axis.
RecordedPolygons polygonizeDemoGrid(ZelSurfaceFunction f, int cells = 30) {
    RecordedPolygons recorded;
    EXPECT_EQ(polygonizeSurface(f, -1, -1, -1, 1, 1, 1, cells, cells, cells, recorded), 1);
    EXPECT_TRUE(recorded.wellFormed);
    return recorded;
}

using EdgeKey = std::array<std::uint32_t, 6>;

// Packs the bits of the six floats, 12 bytes for each end, start point first. Comparing bits
// rather than values makes even 0 and -0 differ, and the edge from A to B gets another key than
// the one from B to A.
EdgeKey edgeKey(const Vertex& from, const Vertex& to) {
    EdgeKey key;
    std::memcpy(key.data(), from.data(), 12);
    std::memcpy(key.data() + 3, to.data(), 12);
    return key;
}

// Every directed edge exists once, and its reverse once in another polygon, with bit-identical
// end points.
void expectClosedSurface(const RecordedPolygons& surface) {
    std::map<EdgeKey, size_t> owner;
    for (size_t p = 0; p < surface.polygons.size(); ++p) {
        const auto& v = surface.polygons[p].vertices;
        for (size_t i = 0; i < v.size(); ++i) {
            // The modulo joins the last vertex back to the first. emplace does not replace an
            // existing key, so its second result is false when the same directed edge has been
            // seen already.
            const bool inserted = owner.emplace(edgeKey(v[i], v[(i + 1) % v.size()]), p).second;
            EXPECT_TRUE(inserted) << "edge emitted twice in the same direction, polygon " << p;
        }
    }
    for (const auto& [key, polygon] : owner) {
        // Swapping the two halves of the key gives the same edge walked the other way, as a
        // neighbouring polygon with the same orientation walks it.
        EdgeKey reverse{key[3], key[4], key[5], key[0], key[1], key[2]};
        auto found = owner.find(reverse);
        ASSERT_NE(found, owner.end()) << "open edge in polygon " << polygon;
        EXPECT_NE(found->second, polygon);
    }
}

// One cell from (0, 0, 0) to (1, 1, 1): corner c lies at (c & 1, c >> 1 & 1, c >> 2 & 1), the
// bit order the polygoniser numbers corners in. Points that are no corner are face centres.
std::array<float, 8> cornerValues;
float centreValue = 0;
int cellCalls = 0;

float cellFunction(float x, float y, float z) {
    ++cellCalls;
    const bool corner = (x == 0 || x == 1) && (y == 0 || y == 1) && (z == 0 || z == 1);
    if (!corner)
        return centreValue;
    // The coordinates are exactly 0 or 1 here, so they serve as bits: (1, 0, 1) gives 1 | 0 | 4 =
    // corner 5.
    return cornerValues[int(x) | int(y) << 1 | int(z) << 2];
}

// The globals are filled before the call because cellFunction reads them during it. Resetting
// cellCalls makes the count afterwards belong to this cell alone.
RecordedPolygons polygonizeCell(const std::array<float, 8>& values, float centre) {
    cornerValues = values;
    centreValue = centre;
    cellCalls = 0;
    RecordedPolygons recorded;
    EXPECT_EQ(polygonizeSurface(cellFunction, 1, 1, 1, 0, 0, 0, 1, 1, 1, recorded), 1);
    EXPECT_TRUE(recorded.wellFormed);
    return recorded;
}

std::array<float, 8> allCorners(float value) {
    std::array<float, 8> values;
    values.fill(value);
    return values;
}

float positiveEverywhere(float, float, float) {
    return 1;
}
float negativeEverywhere(float, float, float) {
    return -0.5f;
}

} // namespace

TEST(Polygonizer, SphereOnTheDemoGridIsAClosedSurfaceOfKnownPolygons) {
    functionCalls = 0;
    RecordedPolygons sphere = polygonizeDemoGrid(countedSphere);
    // The sizes below add up to this total: 1152 + 1920 + 792 + 176 = 4040.
    EXPECT_EQ(sphere.polygons.size(), 4040u);
    EXPECT_EQ(sphere.sizes(), (std::map<size_t, int>{{3, 1152}, {4, 1920}, {5, 792}, {6, 176}}));
    // Every grid point once, plus the centres of ambiguous faces.
    EXPECT_GE(functionCalls, 31 * 31 * 31);

    expectClosedSurface(sphere);

    // Every point lies on the grid's edges between a sign change, so near the radius.
    for (const Polygon& p : sphere.polygons) {
        ASSERT_TRUE(p.hasNormal);
        // Vertices are interpolated linearly along grid edges while the function is quadratic, so
        // they lie only close to the radius sqrt(0.95), about 0.975.
        for (const Vertex& v : p.vertices)
            EXPECT_NEAR(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), std::sqrt(0.95), 0.01);
    }
}

// Rows of many hundreds of cells along z, with the sphere's cells among them, on grids of other
// proportions: still one closed surface, every grid point sampled once.
TEST(Polygonizer, SphereOnLongRowsIsClosed) {
    // The first three lengths lie around 256 and the last goes well beyond it.
    for (int cells : {255, 256, 257, 600}) {
        SCOPED_TRACE(cells);
        functionCalls = 0;
        RecordedPolygons sphere;
        ASSERT_EQ(polygonizeSurface(countedSphere, -1, -1, -1, 1, 1, 1, 9, 7, cells, sphere), 1);
        EXPECT_TRUE(sphere.wellFormed);
        EXPECT_GT(sphere.polygons.size(), 100u);
        expectClosedSurface(sphere);
        // 9 by 7 cells have 10 * 8 rows of grid points, each cells + 1 long, so 600 cells need at
        // least 80 * 601 = 48080 samples.
        EXPECT_GE(functionCalls, 10 * 8 * (cells + 1));
    }
}

TEST(Polygonizer, NormalsAgreeWithTheWindingAndPointOutOfTheSphere) {
    RecordedPolygons sphere = polygonizeDemoGrid(implicitSphere, 8);
    ASSERT_FALSE(sphere.polygons.empty());
    for (const Polygon& p : sphere.polygons) {
        ASSERT_GE(p.vertices.size(), 3u);
        // Newell's normal of the emitted (counter-clockwise = front) order.
        double area[3] = {0, 0, 0}, centre[3] = {0, 0, 0};
        for (size_t i = 0; i < p.vertices.size(); ++i) {
            const Vertex& a = p.vertices[i];
            const Vertex& b = p.vertices[(i + 1) % p.vertices.size()];
            // Summed over the edges, these products give a vector along the polygon's normal with
            // twice its area as length. A unit square walked counter-clockwise in the xy plane
            // gives (0, 0, 2), and walked the other way (0, 0, -2).
            area[0] += (a[1] - b[1]) * (a[2] + b[2]);
            area[1] += (a[2] - b[2]) * (a[0] + b[0]);
            area[2] += (a[0] - b[0]) * (a[1] + b[1]);
            // The sum is not divided by the number of vertices, because only the sign of the later
            // dot product counts.
            for (int c = 0; c < 3; ++c)
                centre[c] += a[c];
        }
        const double windingDot =
            area[0] * p.normal[0] + area[1] * p.normal[1] + area[2] * p.normal[2];
        // The sphere is centred on the origin, so the direction to the polygon's centre is also
        // the outward direction.
        const double outward =
            centre[0] * p.normal[0] + centre[1] * p.normal[1] + centre[2] * p.normal[2];
        EXPECT_GT(windingDot, 0);
        EXPECT_GT(outward, 0);
    }
}

TEST(Polygonizer, HeartOnTheDemoGrid) {
    RecordedPolygons heart = polygonizeDemoGrid(implicitHeart);
    // The sizes below add up to this total as well: 644 + 1192 + 428 + 104 = 2368.
    EXPECT_EQ(heart.polygons.size(), 2368u);
    EXPECT_EQ(heart.sizes(), (std::map<size_t, int>{{3, 644}, {4, 1192}, {5, 428}, {6, 104}}));
}

TEST(Polygonizer, KleinSurfaceHasThreeSinglePointPolygonsFromExactZeros) {
    RecordedPolygons klein = polygonizeDemoGrid(implicitKlein);
    int degenerate = 0;
    for (const Polygon& p : klein.polygons) {
        // Fewer than three vertices span no plane. Here such polygons must consist of one point
        // and come without a normal.
        if (p.vertices.size() < 3) {
            ++degenerate;
            EXPECT_EQ(p.vertices.size(), 1u);
            EXPECT_FALSE(p.hasNormal);
        }
    }
    EXPECT_EQ(degenerate, 3);
    EXPECT_GT(klein.polygons.size(), 1000u);
}

TEST(Polygonizer, OtherSampleSurfacesGiveProperPolygons) {
    for (ZelSurfaceFunction f : {implicitSss, implicitWave}) {
        RecordedPolygons recorded = polygonizeDemoGrid(f);
        EXPECT_GT(recorded.polygons.size(), 1000u);
        for (const Polygon& p : recorded.polygons) {
            EXPECT_GE(p.vertices.size(), 3u);
            // A cell has 12 edges, and a polygon with one crossing on each of them would have 12
            // vertices.
            EXPECT_LE(p.vertices.size(), 12u);
        }
    }
}

TEST(Polygonizer, SampleSurfaceValues) {
    EXPECT_FLOAT_EQ(implicitSphere(0, 0, 0), -0.95f);
    // The three squares add up to 0.75, and 0.75 - 0.95 = -0.2.
    EXPECT_FLOAT_EQ(implicitSphere(0.5f, -0.5f, 0.5f), -0.2f);
    EXPECT_FLOAT_EQ(implicitHeart(0, 0, 0), -1.0f);
    EXPECT_NEAR(implicitHeart(0, 0, 1 / 1.3f), 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(implicitKlein(0, 0, 0), -1.0f);
    EXPECT_FLOAT_EQ(implicitKlein(0, 0.2f, 0), 8.0f);
    EXPECT_FLOAT_EQ(implicitSss(0, 0, 0), -0.5f);
    EXPECT_NEAR(implicitWave(0, 0, 0.3f), 0.0f, 1e-7);
    EXPECT_FLOAT_EQ(implicitWave(0.5f, 0, 0), float(0.3 * std::cos(7.5)));
}

// Each case fixes the corner signs of one cell and expects the number of polygons by size. The
// eight corners cost one call each, and a ninth call happens when a face centre has to settle an
// ambiguous face.
TEST(Polygonizer, SingleCells) {
    struct Case {
        const char* name;
        std::array<float, 8> corners;
        float centre;
        std::map<size_t, int> sizes;
        int calls;
    };
    std::vector<Case> cases;
    for (int c = 0; c < 8; ++c) {
        std::array<float, 8> onePositive = allCorners(-1);
        onePositive[c] = 1;
        // The sign changes only on the three edges that meet at the odd corner, which gives one
        // triangle. The negative variant uses other magnitudes, 2 and -0.25, and still gives a
        // triangle, since the sign alone decides the shape.
        cases.push_back({"one positive corner", onePositive, 0, {{3, 1}}, 8});
        std::array<float, 8> oneNegative = allCorners(2);
        oneNegative[c] = -0.25f;
        cases.push_back({"one negative corner", oneNegative, 0, {{3, 1}}, 8});
    }
    // The corners of each row share one coordinate bit: the first row has z = 0 and the second z =
    // 1. Making one face positive changes the sign on the four edges leading to the opposite face,
    // hence one quadrilateral.
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 2, 6, 4},
                             {1, 5, 7, 3}, {2, 3, 7, 6}, {0, 4, 5, 1}};
    for (const auto& face : faces) {
        std::array<float, 8> values = allCorners(-1);
        for (int corner : face)
            values[corner] = 1;
        cases.push_back({"one positive face", values, 0, {{4, 1}}, 8});
    }
    std::array<float, 8> diagonal = allCorners(-1);
    // Corners 0 and 3 are opposite on the face z = 0, so the signs alternate around it and all
    // four of its edges cross. The centre value decides: zero or below keeps the corners apart as
    // two triangles, while a positive value joins them into one hexagon through the same six
    // crossings.
    diagonal[0] = diagonal[3] = 1;
    cases.push_back({"diagonal, centre negative", diagonal, -1, {{3, 2}}, 9});
    cases.push_back({"diagonal, centre zero", diagonal, 0, {{3, 2}}, 9});
    cases.push_back({"diagonal, centre positive", diagonal, 0.5f, {{6, 1}}, 9});
    cases.push_back({"all positive", allCorners(1), 0, {}, 8});
    cases.push_back({"all negative", allCorners(-1), 0, {}, 8});
    // Zero everywhere counts as no sign change, so nothing is emitted.
    cases.push_back({"all zero", allCorners(0), 0, {}, 8});

    for (const Case& c : cases) {
        RecordedPolygons recorded = polygonizeCell(c.corners, c.centre);
        EXPECT_EQ(recorded.sizes(), c.sizes) << c.name;
        EXPECT_EQ(cellCalls, c.calls) << c.name;
    }
}

TEST(Polygonizer, CrossingsLieWhereTheLinearInterpolantVanishes) {
    std::array<float, 8> values = allCorners(-1);
    values[0] = 3; // corner at the origin; its edges cross at 3 / 4 of the way to the others
    RecordedPolygons recorded = polygonizeCell(values, 0);
    ASSERT_EQ(recorded.polygons.size(), 1u);
    // The value falls from 3 to -1 along each edge and vanishes at 3 / (3 + 1) = 0.75. The
    // vertices are looked up in this list because their starting point and order are not part of
    // the check.
    std::vector<Vertex> expected = {{0.75f, 0, 0}, {0, 0.75f, 0}, {0, 0, 0.75f}};
    for (const Vertex& v : recorded.polygons[0].vertices)
        EXPECT_NE(std::find(expected.begin(), expected.end(), v), expected.end())
            << v[0] << " " << v[1] << " " << v[2];

    // 0.1 against -0.2 on every edge of corner 0: t = -0.2 / (-0.2 - 0.1) and the point 1 - t
    // each round to float once, at the end of their step. Rounding -0.2 - 0.1 to float first
    // would give 0.333333373 instead.
    values = allCorners(-0.2f);
    values[0] = 0.1f;
    recorded = polygonizeCell(values, 0);
    ASSERT_EQ(recorded.polygons.size(), 1u);
    // Both values are widened to double before the subtraction, so the difference is not rounded
    // to float on the way. The exact comparison below depends on that.
    const float t = static_cast<float>(double(-0.2f) / (double(-0.2f) - double(0.1f)));
    const float third = static_cast<float>(1.0 - double(t));
    EXPECT_EQ(third, 0.333333313f);
    expected = {{third, 0, 0}, {0, third, 0}, {0, 0, third}};
    for (const Vertex& v : recorded.polygons[0].vertices)
        EXPECT_NE(std::find(expected.begin(), expected.end(), v), expected.end())
            << std::setprecision(9) << v[0] << " " << v[1] << " " << v[2];
}

TEST(Polygonizer, ZeroCornersEndChainsEarly) {
    // Corner 0 exactly 0: the three faces around it see one crossing and give nothing.
    std::array<float, 8> values = allCorners(1);
    values[0] = 0;
    // Corner 7 is the only negative one, and its three edges lead to positive corners, so it alone
    // accounts for the single triangle.
    values[7] = -1;
    RecordedPolygons recorded = polygonizeCell(values, 0);
    EXPECT_EQ(recorded.sizes(), (std::map<size_t, int>{{3, 1}}));
    values = allCorners(-1);
    values[0] = 0;
    // Of the three neighbours of corner 1, corner 0 is zero and gives no crossing. That leaves
    // crossings only on the edges to corners 3 and 5, which both belong to the face named below.
    values[1] = 1;
    // Only the face (1, 5, 7, 3) has two crossings: its one segment chains to a single point.
    recorded = polygonizeCell(values, 0);
    EXPECT_EQ(recorded.sizes(), (std::map<size_t, int>{{1, 1}}));
}

TEST(Polygonizer, EmptyGridsAndConstantFunctionsDrawNothing) {
    struct Case {
        ZelSurfaceFunction f;
        int nx, ny, nz;
        // The calls follow from the loop bounds. The first x plane is sampled even when nx is zero
        // or negative, which gives 31 * 31 and 5 * 5 calls. With ny = 0 there are five planes of
        // one row with five points, again 25, and with nz = -2 the rows hold no points at all.
        int calls;
    };
    const Case cases[] = {
        {countedSphere, 0, 30, 30, 31 * 31},
        {countedSphere, -3, 4, 4, 25},
        {countedSphere, 4, 0, 4, 25},
        {countedSphere, 4, 4, -2, 0},
    };
    for (const Case& c : cases) {
        functionCalls = 0;
        RecordedPolygons recorded;
        EXPECT_EQ(polygonizeSurface(c.f, -1, -1, -1, 1, 1, 1, c.nx, c.ny, c.nz, recorded), 1);
        EXPECT_TRUE(recorded.polygons.empty());
        EXPECT_EQ(functionCalls, c.calls) << c.nx << " " << c.ny << " " << c.nz;
    }
    // Without a sign change the full grid is walked, the return value is still 1, and no polygon
    // is begun.
    for (ZelSurfaceFunction f : {positiveEverywhere, negativeEverywhere}) {
        RecordedPolygons recorded = polygonizeDemoGrid(f);
        EXPECT_TRUE(recorded.polygons.empty());
    }
}
