// The fractal program end to end: its window, the sponge in its own screenshots
// (dark blue through the holes, lit yellow cubes elsewhere), turning it with
// the mouse, Esc to end.
#include "tests/support/E2ETest.h"
#include "tests/support/ImageFile.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr Rgb background{16, 78, 139}; // dodgerBlue4

// A lit face of a yellow cube: red and green well up, clearly more than blue.
bool isLitYellow(const Rgb& c) {
    return c.red > 150 && c.green > 120 && c.blue < c.green - 60;
}

// The screenshot pixel at view-volume position (x, y) of the 400 x 400 window
// (box -1 to 1).
Rgb at(const ImageFile& image, double x, double y) {
    return image.rgb(static_cast<int>((x + 1.0) * 200.0), static_cast<int>((1.0 - y) * 200.0));
}

using FractalE2ETest = E2ETest;

} // namespace

TEST_F(FractalE2ETest, ShowsTheSpongeTurnsItWithTheMouseAndEndsOnEscape) {
    ASSERT_TRUE(start("fractal", "ZEL Fractal Demo"));
    ProgramRun& fractal = *program_;
    expectWindowSize(fractal, 400, 400);

    // Seen straight on, the sponge fills the window: its front is the carpet of
    // holes.
    const ImageFile front = fractal.screenshot();
    ASSERT_EQ(front.width, 400);
    ASSERT_EQ(front.height, 400);
    // Tolerance: the cleared background is exact up to 1 of 255.
    EXPECT_LE(colorDistance(at(front, 0.0, 0.0), background), 1);
    for (double x : {-2.0 / 3.0, 0.0, 2.0 / 3.0})
        for (double y : {-2.0 / 3.0, 0.0, 2.0 / 3.0})
            EXPECT_LE(colorDistance(at(front, x, y), background), 1) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{-0.9, -0.9},
                               {0.9, 0.9},
                               {-0.45, 0.0},
                               {0.0, 0.45},
                               {0.5, -0.9},
                               {-0.9, 0.5},
                               {0.4, 0.4}})
        EXPECT_TRUE(isLitYellow(at(front, x, y))) << x << ", " << y;
    // The blue of a front face is the material's specular highlight (red and green
    // saturate): light specular 0.5 times the preset's 0.200621, times (N.H)^76.8,
    // plus 0.1 times the preset's ambient 0.06475. The light at (0.2, 0.5, 5) puts
    // the peak near (0.2, 0.5): about 27 of 255 there, about 6 at (-0.9, -0.9).
    // Tolerance: 4 of 255 for the per-vertex shading across the face.
    EXPECT_NEAR(at(front, 0.22, 0.445).blue, 27, 4);
    EXPECT_NEAR(at(front, -0.9, -0.9).blue, 6, 4);

    // Zoomed out, the background shows at the corners around the sponge.
    fractal.key("o");
    const ImageFile smaller = fractal.screenshot();
    ASSERT_FALSE(smaller.empty());
    for (const auto& [x, y] : {std::pair{0, 0}, {399, 0}, {0, 399}, {399, 399}})
        EXPECT_LE(colorDistance(smaller.rgb(x, y), background), 1) << x << ", " << y;
    EXPECT_TRUE(isLitYellow(at(smaller, -0.7, -0.7)));
    EXPECT_LE(colorDistance(at(smaller, 0.0, 0.0), background), 1);

    // A left drag turns it: the holes no longer line up, much of the picture
    // changes.
    fractal.drag(1, 150, 200, 230, 150, 8);
    const ImageFile turned = fractal.screenshot();
    ASSERT_FALSE(turned.empty());
    EXPECT_GT(countDifferingPixels(smaller, turned), 10000);
    int yellow = 0;
    for (int y = 100; y < 300; y += 4)
        for (int x = 100; x < 300; x += 4)
            yellow += isLitYellow(turned.rgb(x, y));
    EXPECT_GT(yellow, 500);

    fractal.key("Escape");
    EXPECT_EQ(fractal.waitExit(), 1);
    EXPECT_EQ(fractal.output(), "");
    EXPECT_EQ(fractal.unexpectedErrors(), "");
}
