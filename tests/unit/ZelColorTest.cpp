/*
 * Checks that a colour is four plain doubles that nothing clamps, with alpha taking part in
 * arithmetic like the other components. The HSV conversions are tested one direction at a time
 * against tables, with hue in degrees and saturation and value from 0 to 1, and then together over
 * a grid of colours. The tables also fix the edge cases a caller may depend on: greys, hues
 * outside 0 to 360 and the exact rounding of the hue scale.
 */
#include "foundation/ZelColor.h"
#include "tests/support/ColorExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ZelColor, Constructors) {
    expectColor(ZelColor(), 0, 0, 0, 1);
    expectColor(ZelColor(0.1, 0.2, 0.3, 0.4), 0.1, 0.2, 0.3, 0.4);
    expectColor(ZelColor(1, 1, 1, 1), 1, 1, 1, 1);
    expectColor(ZelColor(255, 0, 0, 255), 255, 0, 0, 255);
    expectColor(ZelColor(0.5, 0, 1, 1), 0.5, 0, 1, 1);
    expectColor(ZelColor(ZelVector(0.1, 0.2, 0.3), 0.5), 0.1, 0.2, 0.3, 0.5);
    expectColor(ZelColor(ZelVector(0.1, 0.2, 0.3)), 0.1, 0.2, 0.3, 1);
    // Never clamped.
    expectColor(ZelColor(-1.5, 2.5, 0, 7), -1.5, 2.5, 0, 7);
}

TEST(ZelColor, AccessorsReachTheRgbVector) {
    ZelColor c;
    c.red() = 0.25;
    c.green() = 0.5;
    c.blue() = 0.75;
    c.alpha() = 0.125;
    EXPECT_EQ(&c.red(), &c.rgb().x());
    EXPECT_EQ(&c.blue(), &c.rgb().z());
    expectColor(c, 0.25, 0.5, 0.75, 0.125);
}

// The lerp weight is not limited to 0..1. With weight 2 red goes from 1 past 0 to 1 + 2 * (0 - 1)
// = -1, and alpha does the same.
TEST(ZelColor, ArithmeticIncludesAlpha) {
    expectColor(ZelColor(0.2, 0.4, 0.6, 1.0) * 0.5, 0.1, 0.2, 0.3, 0.5);
    expectColor(ZelColor(0.25, 0.5, 1, 1) + ZelColor(0.25, 0.5, -1, 0.5), 0.5, 1, 0, 1.5);
    const ZelColor a(1, 0, 0, 1);
    const ZelColor b(0, 0, 1, 0);
    expectColor(lerp(a, b, 0.5), 0.5, 0, 0.5, 0.5);
    expectColor(lerp(a, b, 0), 1, 0, 0, 1);
    expectColor(lerp(a, b, 2), -1, 0, 2, -1);
}

// A grey has no hue, so hue and saturation come out as 0, for black too. A hue that would be
// negative is moved up a turn: (1, 0, 0.5) gives 60 * (0 - 0.5) = -30, reported as 330.
TEST(ZelColor, ToHsv) {
    struct Case {
        ZelColor color;
        double h, s, v;
    };
    const Case cases[] = {
        {{0.0, 0.0, 0.0, 0.3}, 0, 0, 0},     {{0.5, 0.5, 0.5, 1.0}, 0, 0, 0.5},
        {{1.0, 0.0, 0.0, 1.0}, 0, 1, 1},     {{1.0, 1.0, 0.0, 1.0}, 60, 1, 1},
        {{0.0, 1.0, 0.0, 1.0}, 120, 1, 1},   {{0.0, 1.0, 1.0, 1.0}, 180, 1, 1},
        {{0.0, 0.0, 1.0, 1.0}, 240, 1, 1},   {{1.0, 0.0, 1.0, 1.0}, 300, 1, 1},
        {{1.0, 0.0, 0.5, 1.0}, 330, 1, 1},   {{0.5, 0.25, 0.0, 1.0}, 30, 1, 0.5},
        {{0.8, 0.4, 0.4, 1.0}, 0, 0.5, 0.8},
    };
    for (const Case& c : cases) {
        // No case expects -1, so an output that toHsv left unwritten would fail.
        double h = -1, s = -1, v = -1;
        c.color.toHsv(h, s, v);
        EXPECT_EQ(h, c.h) << c.color.red() << " " << c.color.green() << " " << c.color.blue();
        EXPECT_EQ(s, c.s) << c.color.red() << " " << c.color.green() << " " << c.color.blue();
        EXPECT_EQ(v, c.v) << c.color.red() << " " << c.color.green() << " " << c.color.blue();
    }
}

TEST(ZelColor, FromHsvDoesNotWrapTheHue) {
    struct Case {
        double h, s, v;
        double red, green, blue;
    };
    const Case cases[] = {
        {0, 1, 1, 1, 0, 0},          {60, 1, 1, 1, 1, 0},
        {120, 1, 1, 0, 1, 0},        {180, 1, 1, 0, 1, 1},
        {240, 1, 1, 0, 0, 1},        {300, 1, 1, 1, 0, 1},
        {330, 1, 1, 1, 0, 0.5},      {30, 1, 0.5, 0.5, 0.25, 0},
        {360, 1, 1, 1, 0, 1}, // the last sector, not red
        {420, 1, 1, 1, 0, 1}, // no wrap: 420 is not 60
        {-60, 1, 1, 1, 0, 1}, // below 0: also the last sector
        {17, 0, 0.3, 0.3, 0.3, 0.3}, {1e300, 0, 0.3, 0.3, 0.3, 0.3},
    };
    for (const Case& c : cases) {
        // The 9.0 shows up any channel that fromHsv does not write, while alpha 0.25 has to
        // survive because HSV carries none.
        ZelColor color(9.0, 9.0, 9.0, 0.25);
        color.fromHsv(c.h, c.s, c.v);
        expectColor(color, c.red, c.green, c.blue, 0.25);
    }
    // A huge hue still lands in the last row rather than in undefined behaviour.
    ZelColor huge;
    huge.fromHsv(1e300, 1, 1);
    EXPECT_EQ(huge.red(), 1);
}

TEST(ZelColor, FromHsvMultipliesByTheReciprocalOfSixty) {
    // For hue 2.09, h * 0.016666666666666666 and h / 60 differ in the last bit, and so do the
    // green values made from them.
    ZelColor c;
    c.fromHsv(2.09, 1, 1);
    EXPECT_EQ(c.green(), 0.03483333333333327);
    EXPECT_NE(c.green(), 1 * (1 - 1 * (1 - 2.09 / 60)));
}

TEST(ZelColor, HsvRoundTrip) {
    // Steps of 0.25 are exact in binary, so each loop reaches 1 and the grid holds 5 * 5 * 5 = 125
    // colours.
    for (double r = 0; r <= 1; r += 0.25) {
        for (double g = 0; g <= 1; g += 0.25) {
            for (double b = 0; b <= 1; b += 0.25) {
                // Left uninitialised: toHsv has to set all three, for greys as well.
                double h, s, v;
                ZelColor(r, g, b, 1.0).toHsv(h, s, v);
                ZelColor back;
                back.fromHsv(h, s, v);
                EXPECT_NEAR(back.red(), r, 1e-15);
                EXPECT_NEAR(back.green(), g, 1e-15);
                EXPECT_NEAR(back.blue(), b, 1e-15);
            }
        }
    }
}
