// The plasma program as a person sees it: the fade-in, the blue globe with its flickering white
// bolts among the stars, the fade-out on Esc and the immediate close on "Q". Pictures come from the
// program's own F9 screenshots of its 400 x 400 window.
#include "tests/support/E2ETest.h"
#include "tests/support/ImageFile.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char* const title = "ZEL Plasma Demo";

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int brightness(const Rgb& c) {
    return std::max({c.red, c.green, c.blue});
}

int brightest(const ImageFile& image) {
    int most = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            most = std::max(most, brightness(image.rgb(x, y)));
    return most;
}

// Distance of a pixel from the window centre, in pixels.
double fromCentre(const ImageFile& image, int x, int y) {
    return std::hypot(x + 0.5 - image.width / 2.0, y + 0.5 - image.height / 2.0);
}

// The globe (radius 1.01, viewed at 0.95 in a 2-unit-wide window) covers about 192 pixels around
// the centre; the bolts reach 190.
const double globeRadius = 192.0;

bool white(const Rgb& c) {
    return c.red >= 200 && c.green >= 200 && c.blue >= 200;
}

using PlasmaE2ETest = E2ETest;

} // namespace

TEST_F(PlasmaE2ETest, FadesInToABlueGlobeOfFlickeringWhiteBoltsAmongStars) {
    const Clock::time_point launched = Clock::now();
    // A GUI program: whatever is on its command line is ignored.
    ProgramRun plasma(display_, "plasma", {"--no-such-option", "file.txt"});
    ASSERT_NE(plasma.waitForWindow(title), 0u);
    const Clock::time_point shown = Clock::now();
    const ImageFile early = plasma.screenshot();
    const double earlyAge = secondsSince(launched);
    ASSERT_FALSE(early.empty());
    EXPECT_EQ(early.width, 400);
    EXPECT_EQ(early.height, 400);
    // The fade starts opaque and clears over one second, so no pixel can be brighter than the time
    // since the launch allows (2 levels of rounding).
    EXPECT_LE(brightest(early), std::min(255.0, 255.0 * earlyAge) + 2) << earlyAge << " s";

    // The fade-in starts when the window opens, which a loaded machine can take a while to reach.
    pause(std::max(0, static_cast<int>((1.3 - secondsSince(shown)) * 1000)));
    const ImageFile first = plasma.screenshot();
    pause(60);
    const ImageFile second = plasma.screenshot();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());

    int boltPixels = 0, blueGlass = 0, glass = 0, outside = 0, darkOutside = 0, stars = 0;
    int changedInside = 0, changedOutside = 0;
    for (int y = 0; y < first.height; ++y) {
        for (int x = 0; x < first.width; ++x) {
            const Rgb a = first.rgb(x, y), b = second.rgb(x, y);
            const double r = fromCentre(first, x, y);
            const bool changed = colorDistance(a, b) > 64;
            if (r < globeRadius - 4) {
                boltPixels += white(a);
                changedInside += changed;
                // Glass away from the centre, where bolts are sparse.
                if (r > 120 && !white(a)) {
                    ++glass;
                    blueGlass += a.blue >= 40 && a.blue > a.red + 30 && a.blue > a.green + 30;
                }
            } else if (r > globeRadius + 4) {
                ++outside;
                darkOutside += brightness(a) < 30;
                stars += brightness(a) >= 100 || brightness(b) >= 100;
                changedOutside += changed;
            }
        }
    }
    // Tolerances: the shapes are rasterised by llvmpipe; counts leave wide margins.
    EXPECT_GT(boltPixels, 300) << "white bolts";
    EXPECT_GT(blueGlass, glass * 9 / 10) << "blue glass, " << glass << " pixels";
    EXPECT_GT(darkOutside, outside * 97 / 100) << "black background";
    EXPECT_GE(stars, 1) << "stars beside the globe";
    EXPECT_GT(changedInside, 300) << "the bolts jump between frames";
    EXPECT_LT(changedOutside, changedInside / 10) << "only the stars move slowly outside";

    expectClosesOn(plasma, "shift+q");
}

TEST_F(PlasmaE2ETest, EscapeFadesToBlackAndClosesAboutASecondLater) {
    ProgramRun plasma(display_, "plasma");
    ASSERT_NE(plasma.waitForWindow(title), 0u);
    pause(1300);
    const ImageFile before = plasma.screenshot();
    ASSERT_FALSE(before.empty());
    const int full = brightest(before);
    ASSERT_GE(full, 200);

    const Clock::time_point pressed = Clock::now();
    plasma.key("Escape");
    pause(550);
    const ImageFile fading = plasma.screenshot(2);
    EXPECT_EQ(plasma.waitExit(5), 1);
    const double closedAfter = secondsSince(pressed);
    EXPECT_GE(closedAfter, 0.95);
    EXPECT_LE(closedAfter, 3.0);
    // Half way through, the picture is clearly darker (the shot exists unless the machine was too
    // slow to take it before the close).
    if (!fading.empty()) {
        EXPECT_LT(brightest(fading), full * 3 / 4);
    }
    EXPECT_EQ(plasma.unexpectedErrors(), "");
}

TEST_F(PlasmaE2ETest, ShiftQClosesAtOnce) {
    ProgramRun plasma(display_, "plasma");
    ASSERT_NE(plasma.waitForWindow(title), 0u);
    pause(200);
    const Clock::time_point pressed = Clock::now();
    plasma.key("shift+q");
    EXPECT_EQ(plasma.waitExit(5), 1);
    EXPECT_LT(secondsSince(pressed), 0.8) << "no fade";
    EXPECT_EQ(plasma.unexpectedErrors(), "");
}

TEST_F(PlasmaE2ETest, SecondEscapeDuringTheFadeDoesNotDelayTheClose) {
    ProgramRun plasma(display_, "plasma");
    ASSERT_NE(plasma.waitForWindow(title), 0u);
    pause(300);
    plasma.key("Escape");
    // Late in the first fade, so that a slow frame cannot make the first close look late.
    pause(750);
    const Clock::time_point second = Clock::now();
    plasma.key("Escape");
    EXPECT_EQ(plasma.waitExit(5), 1);
    // A second fade-out would need a whole second from its own key.
    EXPECT_LT(secondsSince(second), 0.95);
    EXPECT_EQ(plasma.unexpectedErrors(), "");
}

TEST_F(PlasmaE2ETest, EscapeAndQInOneFrameCloseOnce) {
    ProgramRun plasma(display_, "plasma");
    const unsigned long window = plasma.waitForWindow(title);
    ASSERT_NE(window, 0u);
    pause(300);
    // Without the driver's pause between keys both arrive before the next 20 ms tick.
    runCommand({"xdotool", "windowfocus", "--sync", std::to_string(window)}, display_.name());
    runCommand({"xdotool", "key", "--delay", "0", "Escape", "q"}, display_.name());
    EXPECT_EQ(plasma.waitExit(5), 1);
    EXPECT_EQ(plasma.unexpectedErrors(), "");
}
