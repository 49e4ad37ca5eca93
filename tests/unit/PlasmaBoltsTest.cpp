// The plasma program's bolt generator and jitter rotations: shape of the refinement, its bounds,
// and the draws it takes from the shared generators.
#include "demos/plasma/PlasmaBolts.h"
#include "foundation/NamedColors.h"
#include "foundation/ZelRandom.h"
#include "scene/ZelLine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Rises from 0 at t = 0 to 1 at the middle and falls back to 0 at t = 1, so tent(0.25) and
// tent(0.75) are both 0.5. The tests use it as the limit on sideways displacement, which shrinks
// towards the ends of a segment.
double tent(double t) {
    return t <= 0.5 ? 2.0 * t : 2.0 * (1.0 - t);
}

bool samePoints(const std::vector<ZelVector>& a, const std::vector<ZelVector>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

} // namespace

// From the generator's fixed seed, as the program starts; elsewhere a pass can leave a segment
// shorter than a thousandth unrefined, and a bolt then has fewer points.
const std::uint32_t programSeed = 199125;

// Each level puts one point into each segment, so n levels give 2^n segments and 2^n + 1 points: 4
// levels give 17.
TEST(PlasmaBolt, EachLevelDoublesTheSegmentsBetweenFixedEnds) {
    const struct {
        int levels;
        size_t points;
    } cases[] = {{0, 2}, {1, 3}, {2, 5}, {3, 9}, {4, 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        // Reseeding for each case keeps its bolt independent of the draws made by the cases before
        // it.
        randomLCG.seed(programSeed);
        // The vector starts with seven unrelated points, so the size check also shows that
        // makeBolt discards earlier contents.
        std::vector<ZelVector> bolt(7, vector1);
        makeBolt(bolt, 0.1, 1.2, c.levels);
        ASSERT_EQ(bolt.size(), c.points);
        EXPECT_FALSE(bolt.front() != vector0);
        EXPECT_FALSE(bolt.back() != vectorX);
    }
}

TEST(PlasmaBolt, NewPointsLieOffTheirSegmentWithinTheAmplitude) {
    std::vector<ZelVector> bolt;
    makeBolt(bolt, 0.1, 1.2, 2);
    // The bolt already has two levels, so the passes here carry on its growth by 1.2 a level:
    // 0.144 first, then 0.1728.
    double amplitude = 0.1 * 1.2 * 1.2;
    for (int pass = 0; pass < 2; ++pass, amplitude *= 1.2) {
        std::vector<ZelVector> refined = bolt;
        displaceMidpoints(refined, amplitude);
        // One new point for each segment takes 5 points to 9 and then to 17, with the old points
        // at even indices and the new ones at odd indices.
        ASSERT_EQ(refined.size(), 2 * bolt.size() - 1);
        for (size_t i = 0; i + 1 < bolt.size(); ++i) {
            SCOPED_TRACE(i);
            const ZelVector p = bolt[i];
            const ZelVector d = bolt[i + 1] - p;
            EXPECT_FALSE(refined[2 * i] != p) << "old points stay in order";
            const ZelVector offset = refined[2 * i + 1] - p;
            const double length = d.length();
            // Projecting the offset on the segment gives the position along it as a fraction of
            // its length. The sideways part is at right angles and does not change t.
            const double t = offset.dot(d) / (length * length);
            EXPECT_GT(t, 0.0);
            EXPECT_LE(t, 1.0 + 1e-12);
            // Two offsets in (-1, 1] along unit vectors at right angles to the segment.
            const double sideways = (offset - d * t).length();
            // Each of the two offsets is at most amplitude * tent(t) * length, and two at right
            // angles combine to at most sqrt(2) times that. The small term absorbs rounding.
            EXPECT_LE(sideways, std::sqrt(2.0) * amplitude * tent(t) * length + 1e-12);
        }
        bolt = refined;
    }
}

TEST(PlasmaBolt, DrawsPositionThenTwoOffsetsPerSegment) {
    // Working on a copy predicts the draws without advancing the shared generator, which
    // displaceMidpoints has to find in the same state.
    ZelRandomLCG expected = randomLCG;
    std::vector<ZelVector> segment = {vector0, vectorX};
    displaceMidpoints(segment, 0.1);
    ASSERT_EQ(segment.size(), 3u);

    // The first draw is scaled to 0 to 1 and the next two to -1 to 1. Their order matters, since
    // each takes the next number of the same sequence.
    const double t = expected.rand() * (1.0 / expected.max());
    const double a = expected.rand() * (2.0 / expected.max()) - 1.0;
    const double b = expected.rand() * (2.0 / expected.max()) - 1.0;
    EXPECT_NEAR(segment[1].x(), t, 1e-12) << "the position along the segment, not its middle";
    // The segment runs along X with length 1, so y and z hold the whole sideways offset. Only its
    // length is compared, which leaves the choice of the two perpendicular directions open.
    const double sideways = std::hypot(segment[1].y(), segment[1].z());
    EXPECT_NEAR(sideways, std::hypot(a, b) * 0.1 * tent(t), 1e-12);

    // If both generators give the same next number, the call took exactly the three draws
    // predicted above.
    ZelRandomLCG after = randomLCG;
    EXPECT_EQ(after.rand(), expected.rand());
}

// A segment that is left alone costs no draws, while a refined one costs three. With a first
// segment of 0.0005 only the second is split, giving 4 points and 3 draws; at 0.0011 both are
// split, giving 5 points and 6 draws. Two equal points form a segment of length zero, which is
// also left alone.
TEST(PlasmaBolt, SegmentsShorterThanAThousandthAreLeftAlone) {
    const struct {
        std::vector<ZelVector> points;
        size_t refined;
        int draws;
    } cases[] = {
        {{}, 0, 0},
        {{ZelVector(0.5, 0.5, 0.5)}, 1, 0},
        {{vector0, ZelVector(0.0005, 0.0, 0.0), vectorX}, 4, 3},
        {{vector0, ZelVector(0.0, 0.0, 0.0011), vectorX}, 5, 6},
        {{vectorY, vectorY}, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points.size());
        ZelRandomLCG expected = randomLCG;
        std::vector<ZelVector> points = c.points;
        displaceMidpoints(points, 0.1);
        EXPECT_EQ(points.size(), c.refined);
        // front and back are undefined on an empty vector, so the case without points skips them.
        if (!c.points.empty()) {
            EXPECT_FALSE(points.front() != c.points.front());
            EXPECT_FALSE(points.back() != c.points.back());
        }
        for (int draw = 0; draw < c.draws; ++draw)
            expected.rand();
        ZelRandomLCG after = randomLCG;
        EXPECT_EQ(after.rand(), expected.rand());
    }
}

TEST(PlasmaBolt, AddBoltsMakesWhiteLinesOfTheGivenAlphaAndWidth) {
    ZelShapes shapes;
    // A count of zero or below adds no shapes.
    addBolts(shapes, 0, 1.0, 1.0);
    addBolts(shapes, -3, 1.0, 1.0);
    EXPECT_TRUE(shapes.empty());
    randomLCG.seed(programSeed);
    addBolts(shapes, 3, 0.25, 2.5);
    ASSERT_EQ(shapes.size(), 3u);
    for (const ReferenceCountPtr<ZelShape>& shape : shapes) {
        auto* line = dynamic_cast<ZelLine*>(shape.get());
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->solid());
        // 17 points correspond to four levels of refinement.
        EXPECT_EQ(line->points().size(), 17u);
        EXPECT_FALSE(line->color().rgb() != white.rgb());
        EXPECT_EQ(line->color().alpha(), 0.25);
        EXPECT_EQ(line->width(), 2.5f);
    }
    // Bolts in one call continue the same random sequence, so neighbours must differ.
    EXPECT_FALSE(samePoints(dynamic_cast<ZelLine&>(*shapes[0]).points(),
                            dynamic_cast<ZelLine&>(*shapes[1]).points()));
}

TEST(PlasmaBolt, SameBoltsAndRotationsFromTheSameGeneratorStates) {
    // Both states are saved because the bolts draw from randomLCG and the rotations from
    // randomLFSRMix. Restoring only one would replay only half of the results.
    const ZelRandomLCG lcg = randomLCG;
    const ZelRandomLFSRMix mix = randomLFSRMix;
    ZelShapes first;
    std::vector<ZelMatrix> firstRotations;
    addJitterRotations(firstRotations, 30);
    addBolts(first, 30, 1.0, 1.0);

    randomLCG = lcg;
    randomLFSRMix = mix;
    ZelShapes second;
    std::vector<ZelMatrix> secondRotations;
    addJitterRotations(secondRotations, 30);
    addBolts(second, 30, 1.0, 1.0);

    ASSERT_EQ(second.size(), 30u);
    for (size_t i = 0; i < 30; ++i) {
        EXPECT_TRUE(samePoints(dynamic_cast<ZelLine&>(*first[i]).points(),
                               dynamic_cast<ZelLine&>(*second[i]).points()));
        for (int e = 0; e < 16; ++e)
            ASSERT_EQ(firstRotations[i][e], secondRotations[i][e]);
    }
}

TEST(PlasmaJitter, ProperRotationsTakingXOntoUniformDirections) {
    ZelRandomLFSRMix expected = randomLFSRMix;
    std::vector<ZelMatrix> rotations;
    addJitterRotations(rotations, 30);
    ASSERT_EQ(rotations.size(), 30u);
    for (const ZelMatrix& m : rotations) {
        // A determinant of 1 together with the unit lengths and right angles below rules out
        // reflection and scaling.
        EXPECT_NEAR(m.determinant(), 1.0, 1e-9);
        const ZelVector x = m * vectorX, y = m * vectorY, z = m * vectorZ;
        EXPECT_NEAR(x.length(), 1.0, 1e-9);
        EXPECT_NEAR(y.length(), 1.0, 1e-9);
        EXPECT_NEAR(x.dot(y), 0.0, 1e-9);
        EXPECT_NEAR(y.dot(z), 0.0, 1e-9);
        // A sum of squares below 1e-20 keeps each of the three elements within 1e-10 of zero.
        EXPECT_NEAR(m[12] * m[12] + m[13] * m[13] + m[14] * m[14], 0.0, 1e-20);
    }

    // Height, then longitude, then the turn about the direction: three draws per rotation. The
    // direction's frame is built against Z, or against X for a direction mostly along Z.
    ZelRandomDouble<ZelRandomLFSRMix> height(expected, -1.0, 1.0);
    ZelRandomDouble<ZelRandomLFSRMix> longitude(expected, 0.0, 6.283185307179586);
    ZelRandomDouble<ZelRandomLFSRMix> turn(expected, 0.0, 6.283185307179586);
    int againstX = 0;
    for (const ZelMatrix& m : rotations) {
        // The three distributions share one generator, so these calls have to stay in the order
        // height, longitude, turn within each rotation.
        const double z = height.rand();
        const double phi = longitude.rand();
        // A uniform height with a uniform longitude gives directions spread evenly over the
        // sphere. r is the radius of the circle at height z, which makes d a unit vector.
        const double r = std::sqrt(1.0 - z * z);
        const ZelVector d(r * std::cos(phi), r * std::sin(phi), z);
        againstX += d.dominantAxis() == 2;
        // The cross product with Z shrinks to nothing as d approaches Z, so X takes over when the
        // z component dominates.
        ZelVector u = cross(d, d.dominantAxis() == 2 ? vectorX : vectorZ);
        ZelVector v = cross(u, d);
        u.normalize();
        v.normalize();
        const double psi = turn.rand();
        // At psi = 0 this gives y = v and zAxis = u. For any psi, cross(y, zAxis) is d, so the
        // frame stays right-handed.
        const ZelVector y = u * std::sin(psi) + v * std::cos(psi);
        const ZelVector zAxis = u * std::cos(psi) - v * std::sin(psi);
        EXPECT_NEAR((m * vectorX - d).length(), 0.0, 1e-12);
        EXPECT_NEAR((m * vectorY - y).length(), 0.0, 1e-12);
        EXPECT_NEAR((m * vectorZ - zAxis).length(), 0.0, 1e-12);
    }
    // Both choices of reference axis have to occur among the 30 rotations, or one of them would go
    // unchecked.
    EXPECT_GT(againstX, 0);
    EXPECT_LT(againstX, 30);
    ZelRandomLFSRMix after = randomLFSRMix;
    EXPECT_EQ(after.rand(), expected.rand());
}
