/*
 * Checks the volume functions with exact equality, so a change that alters even the last bit of a
 * result fails.
 */
#include "foundation/ShapeVolumes.h"

#include <gtest/gtest.h>

TEST(ShapeVolumes, ExactValues) {
    EXPECT_EQ(sphereVolume(1), 4.1887902047863905);
    EXPECT_EQ(sphereVolume(2), 33.510321638291124);
    EXPECT_EQ(cylinderVolume(1, 1), 3.141592653589793);
    EXPECT_EQ(cylinderVolume(2, 0.5), 2 * 2 * 0.5 * 3.141592653589793);
    EXPECT_EQ(coneVolume(1, 3), 3.141592653589793);
    EXPECT_EQ(boxVolume(2, 3, 4), 24);
    EXPECT_EQ(boxVolume(2, 0, 4), 0);
}

TEST(ShapeVolumes, MultipliesInTheGivenOrder) {
    // Other orders of the same factors round differently for this radius.
    EXPECT_EQ(sphereVolume(0.7), 1.4367550402417315);
    // Grouping the factors from the right gives a different double, so the order of multiplication
    // is fixed too.
    EXPECT_NE(0.7 * (0.7 * (0.7 * 4.1887902047863905)), 1.4367550402417315);
    EXPECT_EQ(sphereVolume(0.3), 0.11309733552923254);
}
