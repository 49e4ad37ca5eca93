// Random points on a sphere: which draws of the generator make each point, in which order, and
// that every point lies on the unit sphere.
#include "scene/SpherePoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

constexpr double twoPi = 6.283185307179586;

// The generator's full range mapped onto [min, max], as the builder's draws must be.
double mapped(std::uint32_t draw, double min, double max) {
    return min + static_cast<double>(draw) * ((max - min) / 4294967295.0);
}

} // namespace

TEST(SpherePointsTest, EachPointTakesItsHeightThenItsAngleFromTheGenerator) {
    ZelRandomLFSRMix generator(199125, 90618, 189419);
    ZelRandomLFSRMix twin = generator;
    std::vector<ZelVector> points;
    randomSpherePoints(points, 500, generator);
    ASSERT_EQ(points.size(), 500u);

    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        const ZelVector& p = points[i];
        const double z = mapped(twin.rand(), -1.0, 1.0);
        const double theta = mapped(twin.rand(), 0.0, twoPi);
        const double r = std::sqrt(1.0 - z * z);
        EXPECT_DOUBLE_EQ(p.z(), z);
        EXPECT_NEAR(p.x(), r * std::cos(theta), 1e-12);
        EXPECT_NEAR(p.y(), r * std::sin(theta), 1e-12);
        EXPECT_LE(std::abs(p.z()), 1.0);
        EXPECT_NEAR(p.length(), 1.0, 1e-12);
    }
    // Exactly two draws a point: the next draw of both generators agrees.
    EXPECT_EQ(generator.rand(), twin.rand());
}

TEST(SpherePointsTest, ReplacesThePreviousSetAndDrawsNothingForNoPoints) {
    ZelRandomLFSRMix generator(1, 2, 3);
    const ZelRandomLFSRMix untouched = generator;
    std::vector<ZelVector> points(3, ZelVector(5.0, 5.0, 5.0));
    for (int count : {0, -1}) {
        randomSpherePoints(points, count, generator);
        EXPECT_TRUE(points.empty()) << count;
    }
    ZelRandomLFSRMix copy = untouched;
    EXPECT_EQ(generator.rand(), copy.rand()) << "no draws for no points";

    points.assign(7, ZelVector(5.0, 5.0, 5.0));
    randomSpherePoints(points, 4, generator);
    ASSERT_EQ(points.size(), 4u);
    for (const ZelVector& p : points)
        EXPECT_NEAR(p.length(), 1.0, 1e-12);
}

TEST(SpherePointsTest, AGeneratorStuckAtZeroGivesTheSouthPole) {
    // With a and c zero every draw is 0: height -1, no radius left for the angle.
    ZelRandomLFSRMix zeros(0, 12345, 0);
    std::vector<ZelVector> points;
    randomSpherePoints(points, 3, zeros);
    ASSERT_EQ(points.size(), 3u);
    for (const ZelVector& p : points) {
        EXPECT_EQ(p.x(), 0.0);
        EXPECT_EQ(p.y(), 0.0);
        EXPECT_EQ(p.z(), -1.0);
    }
}
