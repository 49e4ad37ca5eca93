// The rand program's window ticked by hand, without a GLUT window: what one tick adds to each
// histogram from the two global generators.
#include "demos/rand/RandomNumbersDemoWindow.h"
#include "foundation/ZelRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Puts the global generators back, so the numbers other tests draw do not depend on this one.
class RandomNumbersDemoWindowTest : public ::testing::Test {
protected:
    void TearDown() override {
        randomLCG = savedLcg_;
        randomLFSRMix = savedLfsrMix_;
    }

    ZelRandomLCG savedLcg_ = randomLCG;
    ZelRandomLFSRMix savedLfsrMix_ = randomLFSRMix;
};

// The 200 bins after one tick of samples from a copy of the generator: the first sample in bin 0
// whatever its value, because the bins do not exist before it.
template <typename Generator> std::vector<std::uint32_t> firstTickBins(Generator generator) {
    std::vector<std::uint32_t> bins(200, 0);
    ++bins[0];
    generator.rand();
    for (int i = 1; i < 100; ++i) {
        const double x = generator.rand() / static_cast<double>(generator.max());
        ++bins[static_cast<size_t>(std::floor(x * 200))];
    }
    return bins;
}

} // namespace

TEST_F(RandomNumbersDemoWindowTest, TickBinsAHundredSamplesOfEachGenerator) {
    const std::vector<std::uint32_t> lcgBins = firstTickBins(randomLCG);
    const std::vector<std::uint32_t> lfsrMixBins = firstTickBins(randomLFSRMix);
    RandomNumbersDemoWindow window;
    EXPECT_EQ(window.lcgHistogram().samples(), 0u);
    EXPECT_EQ(window.lcgHistogram().smallestBin(), 0xFFFFFFFFu);
    EXPECT_EQ(window.lfsrMixHistogram().largestBin(), 0u);

    window.tick();
    EXPECT_EQ(window.lcgHistogram().bins(), lcgBins);
    EXPECT_EQ(window.lfsrMixHistogram().bins(), lfsrMixBins);
    for (ZelHistogram* histogram : {&window.lcgHistogram(), &window.lfsrMixHistogram()}) {
        EXPECT_EQ(histogram->samples(), 100u);
        EXPECT_EQ(histogram->outliers(), 0u);
        EXPECT_EQ(histogram->min(), 0.0);
        EXPECT_EQ(histogram->max(), 1.0);
        EXPECT_TRUE(histogram->line());
    }
    window.tick();
    EXPECT_EQ(window.lcgHistogram().samples(), 200u);
    EXPECT_EQ(window.lfsrMixHistogram().samples(), 200u);
}

TEST_F(RandomNumbersDemoWindowTest, TheLargestParkMillerNumberMapsToOneAndIsAnOutlier) {
    RandomNumbersDemoWindow window;
    window.tick();
    // 16807 * 739806647 leaves 0x7ffffffe modulo 0x7fffffff.
    randomLCG.state() = 739806647u;
    window.tick();
    EXPECT_EQ(window.lcgHistogram().outliers(), 1u);
    EXPECT_EQ(window.lfsrMixHistogram().outliers(), 0u);
}
