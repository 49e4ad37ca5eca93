// For tests of colours: all four components compared exactly.
#pragma once

#include "foundation/ZelColor.h"

#include <gtest/gtest.h>

inline void expectColor(const ZelColor& c, double red, double green, double blue, double alpha) {
    EXPECT_EQ(c.red(), red);
    EXPECT_EQ(c.green(), green);
    EXPECT_EQ(c.blue(), blue);
    EXPECT_EQ(c.alpha(), alpha);
}
