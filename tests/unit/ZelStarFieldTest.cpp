// The star field's members as built: shells of interpolator and points, radii and periods, and star
// positions drawn from the shared generator.
#include "scene/ZelStarField.h"
#include "foundation/NamedColors.h"
#include "foundation/ZelRandom.h"
#include "scene/ZelInterpolator.h"
#include "scene/ZelLine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

TEST(ZelStarField, ShellsAreARotationThenItsPointsAtRadiusThree) {
    ZelStarField field(150, 5);
    ASSERT_EQ(field.size(), 10u);
    // Each shell turns in 0.7 times the period of the one before: 60, 42, 29.4, 20.58 and 14.406
    // seconds.
    double period = 60.0;
    for (size_t shell = 0; shell < 5; ++shell) {
        SCOPED_TRACE(shell);
        auto* spin = dynamic_cast<ZelInterpolatorRotation*>(field[2 * shell].get());
        auto* stars = dynamic_cast<ZelLine*>(field[2 * shell + 1].get());
        // Stops here on a wrong type, since the failed cast gives a null pointer that the next
        // lines would use.
        ASSERT_NE(spin, nullptr);
        ASSERT_NE(stars, nullptr);
        EXPECT_NEAR(spin->duration(), period, 1e-9);
        EXPECT_TRUE(spin->loop());
        EXPECT_TRUE(spin->active());
        EXPECT_FALSE(spin->axis() != vectorY);
        EXPECT_FALSE(stars->solid()) << "drawn as points";
        EXPECT_EQ(stars->width(), 1.0f);
        EXPECT_FALSE(stars->color().rgb() != white.rgb());
        EXPECT_EQ(stars->color().alpha(), 1.0);
        ASSERT_EQ(stars->points().size(), 150u);
        for (const ZelVector& star : stars->points())
            ASSERT_NEAR(star.length(), 3.0, 1e-9);
        period *= 0.7;
    }
    EXPECT_NEAR(dynamic_cast<ZelInterpolator&>(*field[8]).duration(), 14.406, 1e-9);
}

TEST(ZelStarField, EachRotationTurnsItsOwnShell) {
    ZelStarField field(3, 2);
    // Gives the rotation time to leave its start. At 42 seconds a turn, 20 ms are about 0.17
    // degrees, enough to bring the cosine below 1.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    field[2]->draw();
    const ZelMatrix& first = field[1]->transformation();
    const ZelMatrix& second = field[3]->transformation();
    // The first shell's rotation has not been drawn, so its points keep the identity.
    EXPECT_EQ(first[0], 1.0);
    EXPECT_LT(second[0], 1.0);
    EXPECT_NE(second[8], 0.0) << "about the Y axis";
    EXPECT_EQ(second[5], 1.0);
}

TEST(ZelStarField, EmptyShapes) {
    EXPECT_EQ(ZelStarField(150, 0).size(), 0u);
    // A negative shell count acts like zero.
    EXPECT_EQ(ZelStarField(150, -2).size(), 0u);
    // Without stars the shells still exist, each with its rotation and an empty line.
    ZelStarField dark(0, 2);
    ASSERT_EQ(dark.size(), 4u);
    EXPECT_NE(dynamic_cast<ZelInterpolatorRotation*>(dark[2].get()), nullptr);
    EXPECT_TRUE(dynamic_cast<ZelLine&>(*dark[1]).points().empty());
    EXPECT_TRUE(dynamic_cast<ZelLine&>(*dark[3]).points().empty());
}

TEST(ZelStarField, StarsComeFromTheSharedGeneratorHeightFirst) {
    // A copy replays the draws that the field is about to take, without advancing the shared
    // generator.
    ZelRandomLFSRMix before = randomLFSRMix;
    ZelStarField field(4, 2);

    ZelRandomDouble<ZelRandomLFSRMix> height(before, -1.0, 1.0);
    ZelRandomDouble<ZelRandomLFSRMix> angle(before, 0.0, 6.283185307179586);
    // Both adaptors advance the same copy, so the order of these two calls matters.
    const double z = height.rand();
    const double a = angle.rand();
    const ZelVector first = dynamic_cast<ZelLine&>(*field[1]).points().at(0);
    EXPECT_NEAR(first.z(), 3.0 * z, 1e-12);
    // The angle runs from 0 to 2 pi but atan2 gives -pi to pi, so both sides pass through atan2.
    EXPECT_NEAR(std::atan2(first.y(), first.x()), std::atan2(std::sin(a), std::cos(a)), 1e-9);

    // Two draws per star, 8 stars in all.
    for (int draw = 2; draw < 16; ++draw)
        before.rand();
    // Copied again so that the comparison does not use up a shared draw.
    ZelRandomLFSRMix after = randomLFSRMix;
    EXPECT_EQ(after.rand(), before.rand());
}
