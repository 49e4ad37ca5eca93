// For tests of vectors: the three components compared exactly, or within a tolerance.
#pragma once

#include "foundation/ZelVector.h"

#include <gtest/gtest.h>

inline void expectVector(const ZelVector& actual, double x, double y, double z) {
    EXPECT_EQ(actual.x(), x);
    EXPECT_EQ(actual.y(), y);
    EXPECT_EQ(actual.z(), z);
}

inline void expectNear(const ZelVector& actual, const ZelVector& expected,
                       double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.z(), expected.z(), tolerance);
}
