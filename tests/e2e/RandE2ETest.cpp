// The rand program as a person sees it: two growing graphs across its 400 x 400 window and the
// counters printed in its bottom corners, read back from its own F9 screenshots. The counters and
// the graphs at a screenshot's tick count are those of a replay of as many ticks from the
// generators' fixed seeds, so every run shows the same picture at the same tick count.
#include "foundation/ZelRandom.h"
#include "render/fonts/BuiltInFonts.h"
#include "scene/ZelHistogram.h"
#include "tests/support/BitmapTextReader.h"
#include "tests/support/E2ETest.h"
#include "tests/support/ImageFile.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

const char* const title = "ZEL Random Numbers";
const Rgb yellowInk{255, 255, 0};
const Rgb greenInk{0, 255, 0};

// Copies taken before anything in this process draws: the generators at their fixed seeds.
const ZelRandomLCG seededLcg = randomLCG;
const ZelRandomLFSRMix seededLfsrMix = randomLFSRMix;

struct Counters {
    bool found = false;
    std::string samples, outliers, min, max;
};

Counters readCounters(const ImageFile& image, const Rgb& ink, const std::string& heading) {
    const BitmapTextReader reader(fontVgaBig);
    Counters c;
    int x = 0, y = 0;
    c.found = reader.find(image, ink, heading, x, y);
    if (!c.found)
        return c;
    std::string* values[] = {&c.samples, &c.outliers, &c.min, &c.max};
    for (int line = 0; line < 4; ++line)
        *values[line] = reader.readWord(image, ink, x + 80, y + (line + 1) * 14, 10);
    return c;
}

Counters countersOf(const ZelHistogram& histogram) {
    return {true, std::to_string(histogram.samples()), std::to_string(histogram.outliers()),
            std::to_string(histogram.smallestBin()), std::to_string(histogram.largestBin())};
}

void expectCounters(const Counters& shown, const Counters& replayed) {
    EXPECT_EQ(shown.samples, replayed.samples);
    EXPECT_EQ(shown.outliers, replayed.outliers);
    EXPECT_EQ(shown.min, replayed.min);
    EXPECT_EQ(shown.max, replayed.max);
}

// Both histograms after the given number of ticks from the fixed seeds: 100 samples of each
// generator per tick, drawn alternately.
void replay(int ticks, ZelHistogram& lcg, ZelHistogram& lfsrMix) {
    ZelRandomLCG lcgGenerator = seededLcg;
    ZelRandomLFSRMix lfsrMixGenerator = seededLfsrMix;
    ZelRandomDouble<ZelRandomLCG> lcgRandom(lcgGenerator, 0.0, 1.0);
    ZelRandomDouble<ZelRandomLFSRMix> lfsrMixRandom(lfsrMixGenerator, 0.0, 1.0);
    lcg.size() = lfsrMix.size() = 200;
    for (int i = 0; i < ticks * 100; ++i) {
        lcg.add(lcgRandom.rand());
        lfsrMix.add(lfsrMixRandom.rand());
    }
}

// Pixels of a graph's colour above the counter boxes.
int graphPixels(const ImageFile& image, const Rgb& ink) {
    return countPixelsOfColor(image, ink, 24, image.height - 90);
}

// Vertices of a replayed graph that lie on no line of their colour in the picture (within a
// pixel). The green graph is drawn over the yellow one, so a yellow vertex may show green. Only
// the part above the counter boxes counts, which the boxes do not dim.
int missedVertices(const ImageFile& image, const ZelHistogram& replayed, const Rgb& ink) {
    const double n = static_cast<double>(replayed.bins().size());
    const double top = std::max(replayed.largestBin(), 1u);
    int missed = 0;
    for (size_t i = 0; i < replayed.bins().size(); ++i) {
        // The graph's projection: bins across, counts up, shrunk by 1% towards the origin.
        const double x = (i + 0.5) / n * 0.99 * image.width;
        const double up = replayed.bins()[i] / top * 0.99 * image.height;
        if (up < 90)
            continue;
        const int column = static_cast<int>(x), row = image.height - 1 - static_cast<int>(up);
        bool hit = false;
        for (int dy = -1; dy <= 1 && !hit; ++dy)
            for (int dx = -1; dx <= 1 && !hit; ++dx) {
                const Rgb c = image.rgb(std::clamp(column + dx, 0, image.width - 1),
                                        std::clamp(row + dy, 0, image.height - 1));
                hit = colorDistance(c, ink) <= 24 || colorDistance(c, greenInk) <= 24;
            }
        missed += !hit;
    }
    return missed;
}

// The tick count a screenshot shows, after checking that it shows both graphs' counters and that
// they are the replay's for that count.
int checkScreenshot(const ImageFile& image) {
    const Counters lcg = readCounters(image, yellowInk, "LCG Random Numbers");
    const Counters lfsrMix = readCounters(image, greenInk, "LFSRMix Random Numbers");
    EXPECT_TRUE(lcg.found);
    EXPECT_TRUE(lfsrMix.found);
    if (!lcg.found || !lfsrMix.found || lcg.samples.empty())
        return -1;
    // Screenshots are taken between ticks: both have had the same number of them.
    EXPECT_EQ(lcg.samples, lfsrMix.samples);
    const unsigned long samples = std::stoul(lcg.samples);
    EXPECT_EQ(samples % 100, 0u);
    const int ticks = static_cast<int>(samples / 100);
    ZelHistogram lcgReplay, lfsrMixReplay;
    replay(ticks, lcgReplay, lfsrMixReplay);
    {
        SCOPED_TRACE("LCG at " + std::to_string(ticks) + " ticks");
        expectCounters(lcg, countersOf(lcgReplay));
        EXPECT_EQ(missedVertices(image, lcgReplay, yellowInk), 0);
    }
    {
        SCOPED_TRACE("LFSRMix at " + std::to_string(ticks) + " ticks");
        expectCounters(lfsrMix, countersOf(lfsrMixReplay));
        EXPECT_EQ(missedVertices(image, lfsrMixReplay, greenInk), 0);
    }
    return ticks;
}

using RandE2ETest = E2ETest;

} // namespace

TEST_F(RandE2ETest, GraphsGrowAndTheCountersFollowTheFixedSeeds) {
    // A GUI program: whatever is on its command line is ignored.
    ASSERT_TRUE(start("rand", title, {"--no-such-option", "file.txt"}));
    ProgramRun& rand = *program_;
    const ImageFile first = rand.screenshot();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.width, 400);
    EXPECT_EQ(first.height, 400);
    const int firstTicks = checkScreenshot(first);

    // Each tick adds its samples and draws a frame: thirty frames, at least 29 ticks later.
    ASSERT_TRUE(rand.waitForFrames(30));
    const ImageFile second = rand.screenshot();
    ASSERT_FALSE(second.empty());
    const int secondTicks = checkScreenshot(second);
    EXPECT_GE(secondTicks, firstTicks + 29);
    EXPECT_GT(graphPixels(second, yellowInk), 300) << "the Park-Miller graph";
    EXPECT_GT(graphPixels(second, greenInk), 300) << "the three-register graph";
    // Around the lines the window is black.
    EXPECT_GT(graphPixels(second, Rgb{0, 0, 0}), 310 * 400 * 8 / 10);

    expectClosesOn(rand, "Escape");
}
