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
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char* const title = "ZEL Plasma Demo";

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The white bolts once nothing fades them.
constexpr int clearedBrightness = 250;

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

// Waits until the fade-in has cleared: it runs for a second from the window's opening, by the
// clock, and the pictures reach full brightness then. The picture last taken is kept.
bool waitForTheFadeIn(ProgramRun& plasma, ImageFile& picture) {
    return waitUntil([&] { return brightest(picture = plasma.screenshot()) >= clearedBrightness; });
}

// The globe (radius 1.01, viewed at 0.95 in a 2-unit-wide window) covers about 192 pixels around
// the centre; the bolts reach 190.
const double globeRadius = 192.0;

bool white(const Rgb& c) {
    return c.red >= 200 && c.green >= 200 && c.blue >= 200;
}

// F9 and the picture it saves, or an empty one once the program has ended without it.
ImageFile pictureWhileRunning(ProgramRun& plasma) {
    const std::string name = plasma.pressScreenshotKey();
    ImageFile picture;
    waitUntil([&] { return !(picture = readPng(plasma.file(name))).empty() || !plasma.running(); });
    return picture;
}

using PlasmaE2ETest = E2ETest;

} // namespace

TEST_F(PlasmaE2ETest, FadesInToABlueGlobeOfFlickeringWhiteBoltsAmongStars) {
    const Clock::time_point launched = Clock::now();
    // A GUI program: whatever is on its command line is ignored.
    ASSERT_TRUE(start("plasma", title, {"--no-such-option", "file.txt"}));
    ProgramRun& plasma = *program_;
    const ImageFile early = plasma.screenshot();
    const double earlyAge = secondsSince(launched);
    ASSERT_FALSE(early.empty());
    EXPECT_EQ(early.width, 400);
    EXPECT_EQ(early.height, 400);
    // The fade starts opaque and clears over one second, so no pixel can be brighter than the time
    // since the launch allows (2 levels of rounding).
    EXPECT_LE(brightest(early), std::min(255.0, 255.0 * earlyAge) + 2) << earlyAge << " s";

    // Every picture draws the bolts anew, each turned by a random jitter.
    ImageFile first;
    ASSERT_TRUE(waitForTheFadeIn(plasma, first));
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
    ASSERT_TRUE(start("plasma", title));
    ProgramRun& plasma = *program_;
    ImageFile before;
    ASSERT_TRUE(waitForTheFadeIn(plasma, before));
    const int full = brightest(before);

    const Clock::time_point pressed = Clock::now();
    plasma.key("Escape");
    // Pictures all through the fade: from a quarter of its second on they are clearly darker.
    int darkest = full;
    for (ImageFile fading; !(fading = pictureWhileRunning(plasma)).empty();)
        darkest = std::min(darkest, brightest(fading));
    EXPECT_EQ(plasma.waitExit(5), 1);
    const double closedAfter = secondsSince(pressed);
    EXPECT_GE(closedAfter, 0.95);
    EXPECT_LE(closedAfter, 3.0);
    EXPECT_LT(darkest, full * 3 / 4);
    EXPECT_EQ(plasma.unexpectedErrors(), "");
}

TEST_F(PlasmaE2ETest, ShiftQClosesAtOnce) {
    ASSERT_TRUE(start("plasma", title));
    ProgramRun& plasma = *program_;
    // Any frame is drawn after the window has opened, when keys start to count.
    ASSERT_TRUE(plasma.waitForFrames(1));
    plasma.key("shift+q");
    // A fade draws a frame each 20 ms tick for a second; without one the window goes with at
    // most the frame that was on its way.
    EXPECT_LE(plasma.framesUntilExit(), 1) << "no fade";
    EXPECT_EQ(plasma.waitExit(5), 1);
    EXPECT_EQ(plasma.unexpectedErrors(), "");
}

TEST_F(PlasmaE2ETest, SecondEscapeDuringTheFadeDoesNotDelayTheClose) {
    ASSERT_TRUE(start("plasma", title));
    ProgramRun& plasma = *program_;
    ASSERT_TRUE(plasma.waitForFrames(1));
    plasma.key("Escape");
    // Late in the first fade, so that a slow frame cannot make the first close look late: the
    // fade runs by the clock from the moment the program has taken the key.
    ASSERT_TRUE(plasma.waitForFrames(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(750));
    const Clock::time_point second = Clock::now();
    plasma.key("Escape");
    EXPECT_EQ(plasma.waitExit(5), 1);
    // A second fade-out would need a whole second from its own key.
    EXPECT_LT(secondsSince(second), 0.95);
    EXPECT_EQ(plasma.unexpectedErrors(), "");
}

TEST_F(PlasmaE2ETest, EscapeAndQInOneFrameCloseOnce) {
    ASSERT_TRUE(start("plasma", title));
    ProgramRun& plasma = *program_;
    ASSERT_TRUE(plasma.waitForFrames(1));
    // Both reach the program before its next 20 ms tick.
    plasma.suspend();
    plasma.key("Escape");
    plasma.key("q");
    plasma.resume();
    EXPECT_EQ(plasma.waitExit(5), 1);
    EXPECT_EQ(plasma.unexpectedErrors(), "");
}
