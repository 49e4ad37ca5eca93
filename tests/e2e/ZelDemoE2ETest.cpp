// The shape examiner end to end: its console text and help overlay, the ten solids measured in
// its own screenshots, the free turn that a held mouse button stops, and "q" to end.
#include "tests/support/E2ETest.h"
#include "tests/support/ImageFile.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const char* const title = "GlutMaster Examiner Demo";
const std::string helpText = "GlutMaster Examiner Demo.           \n"
                             "\n"
                             "Use mouse buttons to rotate, zoom and pan. \n"
                             "Keys 0 to 9 select different objects.      \n";

bool isRed(const Rgb& c) {
    return c.red > 128 && c.green < 64 && c.blue < 64;
}

// Four zoom-out steps of 1/1.2 from the identity view: pixels per scene unit in the 400 x 400
// window, whose view box runs from -1 to 1.
const double pixelsPerUnit = 200.0 * std::pow(1.0 / 1.2, 4);

// Where the red pixels lie, in scene units about the origin (x right, y up).
struct Extent {
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    double farthest = 0.0; // from the origin
    int pixels = 0;
};

Extent redExtent(const ImageFile& image) {
    Extent e;
    for (int row = 0; row < image.height; ++row)
        for (int column = 0; column < image.width; ++column) {
            if (!isRed(image.rgb(column, row)))
                continue;
            const double x = (column + 0.5 - 200.0) / pixelsPerUnit;
            const double y = (200.0 - row - 0.5) / pixelsPerUnit;
            e.left = std::min(e.left, x);
            e.right = std::max(e.right, x);
            e.bottom = std::min(e.bottom, y);
            e.top = std::max(e.top, y);
            e.farthest = std::max(e.farthest, std::sqrt(x * x + y * y));
            ++e.pixels;
        }
    return e;
}

// Whether the picture moves away from reference: the turn of 0.2 degrees a tick adds up.
bool turnsAwayFrom(ProgramRun& demo, const ImageFile& reference) {
    return waitUntil([&] { return countDifferingPixels(reference, demo.screenshot()) > 300; });
}

using ZelDemoE2ETest = E2ETest;

} // namespace

TEST_F(ZelDemoE2ETest, PrintsTheHelpShowsItAtTheTopLeftAndEndsOnQ) {
    ASSERT_TRUE(start("zelDemo", title));
    expectWindowSize(*program_, 400, 400);

    // On the black background only the white text of the overlay shows: the first line starts
    // 8 pixels in from the left and top edges (box margin 4, padding 4), above the solid.
    const ImageFile picture = program_->screenshot();
    ASSERT_EQ(picture.width, 400);
    auto whiteIn = [&](int left, int top, int right, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += colorDistance(picture.rgb(x, y), Rgb{255, 255, 255}) <= 1;
        return count;
    };
    EXPECT_GT(whiteIn(8, 8, 8 + 25 * 8, 16), 100) << "first line";
    EXPECT_GT(whiteIn(8, 24, 8 + 42 * 8, 40), 200) << "third and fourth lines";
    EXPECT_EQ(whiteIn(0, 0, 400, 8), 0) << "nothing above the text";
    EXPECT_EQ(whiteIn(0, 0, 8, 400), 0) << "nothing left of the text";
    EXPECT_EQ(whiteIn(0, 40, 400, 400), 0) << "nothing below the text";

    program_->key("q");
    EXPECT_EQ(program_->waitExit(), 1);
    EXPECT_EQ(program_->output(), helpText + "\n");
    EXPECT_EQ(program_->unexpectedErrors(), "");
}

TEST_F(ZelDemoE2ETest, EachDigitShowsItsSolidAtItsSize) {
    ASSERT_TRUE(start("zelDemo", title));
    // A held button keeps the free turn still; Home then sets the plain view, nine turns of 10
    // degrees about the screen's x axis bring the solids' z axis up the screen, and four zoom
    // steps make room for the largest.
    program_->moveTo(200, 200);
    program_->buttonDown(1);
    program_->key("Home");
    for (int i = 0; i < 9; ++i)
        program_->key("a");
    for (int i = 0; i < 4; ++i)
        program_->key("o");

    // Expected extents in this view from the solids' sizes (side on: x right, z up). The
    // teapot of size 1 is the classic teapot at half scale: body radius 1, handle at -1.5,
    // spout tip at 1.72. freeglut's regular solids have the circumradius root 3
    // (dodecahedron) and 1 (the others), without further sizes to compare.
    struct Solid {
        const char* key;
        const char* name;
        bool sized;
        double left, right, bottom, top, farthest;
    };
    const double root2 = std::sqrt(2.0), root3 = std::sqrt(3.0);
    const Solid solids[] = {
        {"0", "teapot, size 1", true, -1.5, 1.72, -1.0, 1.0, 1.72},
        {"1", "sphere, radius 1", true, -1.0, 1.0, -1.0, 1.0, 1.0},
        {"2", "cube, size 2", true, -1.0, 1.0, -1.0, 1.0, root2},
        {"3", "cylinder, radius 1, height 1", true, -1.0, 1.0, 0.0, 1.0, root2},
        {"4", "cone, base 1, height 1", true, -1.0, 1.0, 0.0, 1.0, 1.0},
        {"5", "torus, radii 0.5 and 1", true, -1.5, 1.5, -0.5, 0.5, 1.5},
        {"6", "dodecahedron", false, 0, 0, 0, 0, root3},
        {"7", "octahedron", false, 0, 0, 0, 0, 1.0},
        {"8", "tetrahedron", false, 0, 0, 0, 0, 1.0},
        {"9", "icosahedron", false, 0, 0, 0, 0, 1.0},
    };
    // Tolerance in scene units: about 4 pixels, for the line width and the 15-sided polygons
    // that stand in for the round outlines (cos 12 degrees = 0.978 of the radius).
    const double tolerance = 0.04;
    ImageFile previous;
    for (const Solid& solid : solids) {
        SCOPED_TRACE(solid.name);
        program_->key(solid.key);
        const ImageFile picture = program_->screenshot();
        ASSERT_FALSE(picture.empty());
        if (!previous.empty()) {
            EXPECT_GT(countDifferingPixels(previous, picture), 100) << "the picture changes";
        }
        const Extent e = redExtent(picture);
        ASSERT_GT(e.pixels, 100);
        EXPECT_NEAR(e.farthest, solid.farthest, tolerance);
        if (solid.sized) {
            EXPECT_NEAR(e.left, solid.left, tolerance);
            EXPECT_NEAR(e.right, solid.right, tolerance);
            EXPECT_NEAR(e.bottom, solid.bottom, tolerance);
            EXPECT_NEAR(e.top, solid.top, tolerance);
        }
        previous = picture;
    }

    // Any other key only re-colours the solid: the icosahedron stays.
    program_->key("w");
    EXPECT_EQ(countDifferingPixels(previous, program_->screenshot()), 0);
    program_->buttonUp(1);
    expectClosesOn(*program_, "q");
}

TEST_F(ZelDemoE2ETest, AHeldButtonStopsTheFreeTurnAndReleasingItGoesOn) {
    ASSERT_TRUE(start("zelDemo", title));
    EXPECT_TRUE(turnsAwayFrom(*program_, program_->screenshot())) << "the sphere turns by itself";

    for (int button : {1, 2, 3}) {
        SCOPED_TRACE(button);
        program_->moveTo(200, 200);
        program_->buttonDown(button);
        const ImageFile held = program_->screenshot();
        // The window goes on drawing a frame each tick: ten of them, and it has not turned.
        ASSERT_TRUE(program_->waitForFrames(10));
        EXPECT_EQ(countDifferingPixels(held, program_->screenshot()), 0) << "still while held";
        // The same key again makes a new sphere just like the one before.
        program_->key("1");
        EXPECT_EQ(countDifferingPixels(held, program_->screenshot()), 0);
        program_->buttonUp(button);
        EXPECT_TRUE(turnsAwayFrom(*program_, held)) << "turning again";
    }

    expectClosesOn(*program_, "Escape");
}
