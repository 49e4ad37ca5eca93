// The marching cubes program end to end: its console text, the sphere on steel blue in its own
// screenshots, the surface keys and menu, the slow turn, "q" to end, and Esc while the menu is
// open.
#include "tests/support/E2ETest.h"
#include "tests/support/ImageFile.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const title = "ZEL Marching Cubes Demo";
const std::string helpText = "ZEL Marching Cubes Demo\n"
                             "\n"
                             "        Left  Button    Menu\n"
                             "        Right Button    Rotate\n"
                             "Shift + Right Button    Pan\n"
                             "Ctrl  + Right Button    Zoom\n"
                             "\n"
                             "               Space    Toggle animation\n"
                             "           1,2,3,4,5    Set isosurface";

constexpr Rgb background{54, 100, 139}; // steelBlue4

// Frames that a turn of 16 ms ticks draws in about a tenth of a second: ten degrees at least,
// as the first frame after Space may be one drawn before it.
constexpr int framesOfATurn = 12;
// How long a window that draws no frame is taken to rest: many of the turn's ticks.
constexpr double quietSeconds = 0.3;

// Pixels of the scene that are not the background, below the help box.
int surfacePixels(const ImageFile& image) {
    int count = 0;
    for (int y = 100; y < image.height; y += 2)
        for (int x = 0; x < image.width; x += 2)
            count += colorDistance(image.rgb(x, y), background) > 8;
    return count;
}

using ZelMcubeE2ETest = E2ETest;

} // namespace

TEST_F(ZelMcubeE2ETest, PrintsHelpThenTheOpenGlReport) {
    ASSERT_TRUE(start("zelMcube", title));
    ASSERT_TRUE(program_->waitForOutput("bit-planes.\n  Stencil buffer : "));
    ASSERT_TRUE(program_->waitForOutput(" bit-planes.\n"));
    const std::string output = program_->output();
    ASSERT_EQ(output.substr(0, helpText.size() + 2), helpText + "\n\n");
    const auto report = splitLines(output.substr(helpText.size() + 2));
    ASSERT_EQ(report.size(), 7u) << output;
    const char* const labels[] = {
        "          Vendor : ", "        Renderer : ", "         Version : ", "Double-buffering : ",
        "       RGBA mode : ", "    Depth buffer : ", "  Stencil buffer : "};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(report[i].rfind(labels[i], 0), 0u) << report[i];
    EXPECT_EQ(report[3], "Double-buffering : supported.");
    EXPECT_EQ(report[6], "  Stencil buffer : 8 bit-planes.");
    EXPECT_EQ(output.back(), '\n');

    expectWindowSize(*program_, 400, 400);

    expectClosesOn(*program_, "q");
}

TEST_F(ZelMcubeE2ETest, SphereFirstThenEachKeyShowsItsSurface) {
    ASSERT_TRUE(start("zelMcube", title));
    ASSERT_TRUE(program_->waitForOutput("Stencil buffer"));

    const ImageFile sphere = program_->screenshot();
    ASSERT_EQ(sphere.width, 400);
    ASSERT_EQ(sphere.height, 400);
    // Tolerance: the cleared background is exact up to 1 of 255.
    for (const auto& [x, y] : {std::pair{399, 399}, {0, 399}, {399, 0}, {380, 20}})
        EXPECT_LE(colorDistance(sphere.rgb(x, y), background), 1) << x << ", " << y;
    // The sphere of radius 0.975 fills the middle: grey, lit, never the background.
    for (const auto& [x, y] : {std::pair{200, 200}, {200, 380}, {30, 200}, {370, 200}}) {
        const Rgb c = sphere.rgb(x, y);
        EXPECT_GT(colorDistance(c, background), 20) << x << ", " << y;
        EXPECT_LE(std::abs(c.red - c.green) + std::abs(c.green - c.blue), 6) << x << ", " << y;
    }
    EXPECT_LE(colorDistance(sphere.rgb(200, 2), background), 1) << "outside the sphere's top";

    // The help box at the top left: the background darkened by the translucent black box
    // (alpha 0.3, tolerance 3) beside the first line, white text inside it.
    const Rgb shaded{38, 70, 97};
    EXPECT_LE(colorDistance(sphere.rgb(300, 12), shaded), 3);
    int white = 0;
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 8 + 23 * 8; ++x)
            white += colorDistance(sphere.rgb(x, y), Rgb{255, 255, 255}) <= 1;
    EXPECT_GT(white, 100);

    // Keys 2 to 5 each change the picture.
    std::vector<ImageFile> pictures = {sphere};
    for (const char* key : {"2", "3", "4", "5"}) {
        program_->key(key);
        pictures.push_back(program_->screenshot());
        ASSERT_FALSE(pictures.back().empty()) << key;
        EXPECT_GT(countDifferingPixels(pictures[pictures.size() - 2], pictures.back()), 2000)
            << key;
        if (*key != '5') {
            EXPECT_GT(surfacePixels(pictures.back()), 5000) << key;
        }
    }
    // The wave's outside (where it is positive) lies below it, so from above only its culled
    // back shows; turned over by 18 steps of 10 degrees it fills the window.
    for (int i = 0; i < 18; ++i)
        program_->key("a");
    EXPECT_GT(surfacePixels(program_->screenshot()), 20000);
    program_->key("Home");
    pictures.push_back(program_->screenshot());
    // A key outside the table only redraws; "1" brings the very same sphere back.
    program_->key("6");
    EXPECT_EQ(countDifferingPixels(pictures.back(), program_->screenshot()), 0);
    program_->key("1");
    EXPECT_EQ(countDifferingPixels(sphere, program_->screenshot()), 0);
    program_->key("1");
    EXPECT_EQ(countDifferingPixels(sphere, program_->screenshot()), 0);

    expectClosesOn(*program_, "q");
}

TEST_F(ZelMcubeE2ETest, SpaceTogglesTheTurn) {
    ASSERT_TRUE(start("zelMcube", title));
    ASSERT_TRUE(program_->waitForOutput("Stencil buffer"));
    program_->key("2"); // the heart: unlike the sphere, a turn shows
    const ImageFile still = program_->screenshot();
    // A turn would draw a frame each tick; without one the window comes to rest.
    EXPECT_TRUE(program_->waitForStill(quietSeconds)) << "turning before Space";
    EXPECT_EQ(countDifferingPixels(still, program_->screenshot()), 0) << "turning before Space";

    // A tick turns by a degree and draws a frame; a few frames make a clear change.
    program_->key("space");
    ASSERT_TRUE(program_->waitForFrames(framesOfATurn));
    const ImageFile turning = program_->screenshot();
    ASSERT_TRUE(program_->waitForFrames(framesOfATurn));
    const ImageFile turnedFurther = program_->screenshot();
    EXPECT_GT(countDifferingPixels(still, turning), 500);
    EXPECT_GT(countDifferingPixels(turning, turnedFurther), 500);
    // Holding a mouse button does not stop it.
    program_->moveTo(200, 200);
    program_->buttonDown(3);
    const ImageFile held = program_->screenshot();
    ASSERT_TRUE(program_->waitForFrames(framesOfATurn));
    EXPECT_GT(countDifferingPixels(held, program_->screenshot()), 500);
    program_->buttonUp(3);

    // At most one more tick after stopping, then no frame at all.
    program_->key("space");
    EXPECT_TRUE(program_->waitForStill(quietSeconds)) << "turning after Space";
    const ImageFile stopped = program_->screenshot();
    EXPECT_TRUE(program_->waitForStill(quietSeconds));
    EXPECT_EQ(countDifferingPixels(stopped, program_->screenshot()), 0);

    expectClosesOn(*program_, "q");
}

TEST_F(ZelMcubeE2ETest, FunctionMenuPicksASurfaceAndCloseEnds) {
    ASSERT_TRUE(start("zelMcube", title));
    ASSERT_TRUE(program_->waitForOutput("Stencil buffer"));
    program_->key("2");
    const ImageFile heart = program_->screenshot();
    program_->key("1");

    // Open the menu (90 pixels wide), hover "Function" so that its sub-menu opens to the right
    // at the same height, then click "Heart", the sub-menu's second entry.
    chooseSubMenuEntry(*program_, 100, 150, 0, 90, 1);
    EXPECT_EQ(countDifferingPixels(heart, program_->screenshot()), 0);

    // "Close", the second entry of the main menu.
    chooseMenuEntry(*program_, 100, 150, 1);
    EXPECT_EQ(program_->waitExit(), 1);
    EXPECT_EQ(program_->unexpectedErrors(), "");
}

TEST_F(ZelMcubeE2ETest, EscapeWithTheMenuOpenClosesOnceTheMenuHasGone) {
    ASSERT_TRUE(start("zelMcube", title));
    ASSERT_TRUE(program_->waitForOutput("Stencil buffer"));
    openMenu(*program_, 100, 150);
    program_->key("Escape");
    // Closing would change the menus while one is shown; the close waits for the menu. Every key
    // redraws the window, after the timers that would close it have run.
    EXPECT_TRUE(program_->waitForFrames(1)) << "the frame Escape asks for";
    EXPECT_TRUE(program_->running()) << program_->errors();
    // A click outside the menu takes it away (with the right button: the left one would open
    // the menu again there).
    program_->click(3, 300, 350);
    EXPECT_EQ(program_->waitExit(), 1);
    EXPECT_EQ(program_->unexpectedErrors(), "");
}
