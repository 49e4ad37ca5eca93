// The histogram's counting without OpenGL: where samples land, outliers, the bins made by the
// first sample after a size change, reset, the halving before the sample counter overflows,
// the smallest and largest bins and the settings group.
#include "scene/ZelHistogram.h"

#include "tests/support/ColorExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Starts from given counts, as if it had counted for a long time.
class PreloadedHistogram : public ZelHistogram {
public:
    PreloadedHistogram(std::uint32_t samples, std::uint32_t outliers,
                       const std::vector<std::uint32_t>& bins) {
        size_ = static_cast<int>(bins.size());
        bins_ = bins;
        samples_ = samples;
        outliers_ = outliers;
    }
};

// A histogram of 200 bins over [0, 1) whose bins exist already.
ZelHistogram twoHundredBins() {
    ZelHistogram histogram;
    histogram.size() = 200;
    histogram.reset();
    return histogram;
}

int binOf(const ZelHistogram& histogram, std::uint32_t samplesBefore) {
    if (histogram.samples() != samplesBefore + 1)
        return -2;
    for (size_t i = 0; i < histogram.bins().size(); ++i)
        if (histogram.bins()[i] != 0)
            return static_cast<int>(i);
    return -1;
}

} // namespace

TEST(ZelHistogramTest, NewHistogramIsAYellowSolidShapeWithoutBins) {
    ZelHistogram histogram;
    EXPECT_EQ(histogram.name(), "histogram");
    EXPECT_TRUE(histogram.solid());
    expectColor(histogram.color(), 1.0, 1.0, 0.0, 1.0);
    EXPECT_TRUE(histogram.line());
    EXPECT_EQ(histogram.min(), 0.0);
    EXPECT_EQ(histogram.max(), 1.0);
    EXPECT_EQ(histogram.size(), 0);
    EXPECT_TRUE(histogram.bins().empty());
    EXPECT_EQ(histogram.samples(), 0u);
    EXPECT_EQ(histogram.outliers(), 0u);
    EXPECT_EQ(histogram.smallestBin(), 0xFFFFFFFFu);
    EXPECT_EQ(histogram.largestBin(), 0u);
}

TEST(ZelHistogramTest, SamplesLandInTheirBinsOfTheHalfOpenRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double min, max, x;
        int bin; // -1: outlier
    };
    const Case cases[] = {
        {"min", 0.0, 1.0, 0.0, 0},
        {"middle", 0.0, 1.0, 0.5, 100},
        {"just below max", 0.0, 1.0, std::nextafter(1.0, 0.0), 199},
        {"max", 0.0, 1.0, 1.0, -1},
        {"just below min", 0.0, 1.0, -1e-9, -1},
        {"above max", 0.0, 1.0, 7.0, -1},
        {"plus infinity", 0.0, 1.0, infinity, -1},
        {"minus infinity", 0.0, 1.0, -infinity, -1},
        {"not a number", 0.0, 1.0, nan, -1},
        {"beyond the int range", 0.0, 1.0, 1e300, -1},
        {"below the int range", 0.0, 1.0, -1e300, -1},
        {"shifted range", -2.0, 2.0, 1.0, 150},
        {"min above max counts from min downwards", 1.0, 0.0, 0.75, 50},
        {"equal bounds", 0.5, 0.5, 0.5, -1},
        {"equal bounds, other sample", 0.5, 0.5, 0.7, -1},
        {"NaN bound", nan, 1.0, 0.5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZelHistogram histogram = twoHundredBins();
        histogram.min() = c.min;
        histogram.max() = c.max;
        histogram.add(c.x);
        EXPECT_EQ(binOf(histogram, 0), c.bin);
        EXPECT_EQ(histogram.outliers(), c.bin == -1 ? 1u : 0u);
        EXPECT_EQ(histogram.bins().size(), 200u);
    }
}

TEST(ZelHistogramTest, FirstSampleIsBinnedByTheBinCountBeforeThePendingSizeChange) {
    // No bins yet: the first finite sample goes to bin 0 whatever its value.
    ZelHistogram fresh;
    fresh.size() = 200;
    fresh.add(0.5);
    EXPECT_EQ(binOf(fresh, 0), 0);
    fresh.add(0.5);
    EXPECT_EQ(fresh.bins()[100], 1u);
    EXPECT_EQ(fresh.bins()[0], 1u);
    EXPECT_EQ(fresh.samples(), 2u);

    // Even a value outside the range, as long as it is finite; an infinite one stays an outlier.
    ZelHistogram outside;
    outside.size() = 10;
    outside.add(25.0);
    EXPECT_EQ(outside.bins()[0], 1u);
    ZelHistogram infinite;
    infinite.size() = 10;
    infinite.add(std::numeric_limits<double>::infinity());
    EXPECT_EQ(infinite.bins().size(), 10u);
    EXPECT_EQ(infinite.outliers(), 1u);

    // 10 bins grown to 20: 0.75 is placed by the old count (bin 7) into fresh, cleared bins.
    ZelHistogram resized;
    resized.size() = 10;
    resized.reset();
    for (double x : {0.05, 0.15, 2.0})
        resized.add(x);
    resized.size() = 20;
    resized.add(0.75);
    ASSERT_EQ(resized.bins().size(), 20u);
    EXPECT_EQ(binOf(resized, 0), 7);
    EXPECT_EQ(resized.outliers(), 0u);
    resized.add(0.75);
    EXPECT_EQ(resized.bins()[15], 1u);
}

TEST(ZelHistogramTest, AddBinCountsOutsideIndicesAsOutliersAndAppliesASizeChange) {
    ZelHistogram histogram;
    histogram.size() = 3;
    for (int bin : {0, 2, 2, 3, -1, -2147483647 - 1})
        histogram.addBin(bin);
    EXPECT_EQ(histogram.bins(), (std::vector<std::uint32_t>{1, 0, 2}));
    EXPECT_EQ(histogram.samples(), 6u);
    EXPECT_EQ(histogram.outliers(), 3u);
    EXPECT_EQ(histogram.smallestBin(), 0u);
    EXPECT_EQ(histogram.largestBin(), 2u);

    // A range change keeps the counts; a size change clears them at the next sample.
    histogram.min() = 5.0;
    histogram.addBin(1);
    EXPECT_EQ(histogram.bins(), (std::vector<std::uint32_t>{1, 1, 2}));
    histogram.size() = 2;
    EXPECT_EQ(histogram.bins().size(), 3u);
    histogram.addBin(1);
    EXPECT_EQ(histogram.bins(), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(histogram.samples(), 1u);
    EXPECT_EQ(histogram.outliers(), 0u);
}

TEST(ZelHistogramTest, ResetClearsEveryCountAndTreatsANegativeSizeAsNone) {
    ZelHistogram histogram;
    histogram.size() = 4;
    for (double x : {0.1, 0.1, 0.9, 3.0})
        histogram.add(x);
    histogram.reset();
    EXPECT_EQ(histogram.bins(), (std::vector<std::uint32_t>(4, 0)));
    EXPECT_EQ(histogram.samples(), 0u);
    EXPECT_EQ(histogram.outliers(), 0u);
    EXPECT_EQ(histogram.smallestBin(), 0u);
    EXPECT_EQ(histogram.largestBin(), 0u);

    histogram.size() = -5;
    histogram.reset();
    EXPECT_EQ(histogram.size(), 0);
    EXPECT_TRUE(histogram.bins().empty());
    EXPECT_EQ(histogram.smallestBin(), 0xFFFFFFFFu);
    EXPECT_EQ(histogram.largestBin(), 0u);
    histogram.add(0.5);
    histogram.add(0.0);
    EXPECT_EQ(histogram.samples(), 2u);
    EXPECT_EQ(histogram.outliers(), 2u);

    // Negative again before the first sample: bins of none, and the counts keep growing.
    ZelHistogram negative;
    negative.size() = -1;
    negative.add(0.5);
    negative.add(0.5);
    EXPECT_EQ(negative.samples(), 2u);
    EXPECT_EQ(negative.outliers(), 2u);
}

TEST(ZelHistogramTest, CountsAreHalvedWhenTheSampleCounterReachesItsLimit) {
    struct Case {
        const char* what;
        std::uint32_t samples;
        int bin;
        std::uint32_t expectedSamples, expectedOutliers;
        std::vector<std::uint32_t> expectedBins;
    };
    const Case cases[] = {
        {"in-range sample one below the limit", 0xFFFFFFFDu, 1, 0xFFFFFFFEu, 7, {5, 4, 0}},
        {"in-range sample reaching the limit", 0xFFFFFFFEu, 1, 0x7FFFFFFFu, 7, {2, 2, 0}},
        // Otherwise the next sample would wrap the counter to 0 with the bins still full.
        {"outlier reaching the limit", 0xFFFFFFFEu, -1, 0x7FFFFFFFu, 8, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreloadedHistogram histogram(c.samples, 7, {5, 3, 0});
        histogram.addBin(c.bin);
        EXPECT_EQ(histogram.samples(), c.expectedSamples);
        EXPECT_EQ(histogram.outliers(), c.expectedOutliers);
        EXPECT_EQ(histogram.bins(), c.expectedBins);
    }
}

TEST(ZelHistogramTest, SmallestAndLargestBinCompareAsUnsigned) {
    PreloadedHistogram histogram(0, 0, {0x80000000u, 3, 0xFFFFFFF0u, 9});
    EXPECT_EQ(histogram.smallestBin(), 3u);
    EXPECT_EQ(histogram.largestBin(), 0xFFFFFFF0u);
}

TEST(ZelHistogramTest, SettingsDumpElevenLinesAndTheResetEntryClears) {
    ZelHistogram histogram;
    histogram.size() = 5;
    histogram.add(0.3);
    histogram.add(0.3);
    ReferenceCountPtr<ZelField> settings = histogram.settings();
    std::ostringstream dump;
    EXPECT_TRUE(settings->write(dump, ""));

    auto line = [](const std::string& label, const std::string& value) {
        return label + std::string(60 - label.size(), ' ') + value + "\n";
    };
    const std::string expected =
        line("histogram.display: ", "true") + line("histogram.line: ", "true") +
        line("histogram.color.red: ", "1.000000") + line("histogram.color.green: ", "1.000000") +
        line("histogram.color.blue: ", "0.000000") + line("histogram.color.alpha: ", "1.000000") +
        line("histogram.min: ", "0.000000") + line("histogram.max: ", "1.000000") +
        line("histogram.size: ", "5") + line("histogram.cumulative: ", "true") +
        line("histogram.reset: ", "");
    EXPECT_EQ(dump.str(), expected);

    // The fields reach the histogram's own variables.
    ZelFields& group = dynamic_cast<ZelFields&>(*settings);
    ASSERT_EQ(group.fields().size(), 8u);
    EXPECT_TRUE(group.fields()[0]->set("false"));
    EXPECT_FALSE(histogram.visible());
    EXPECT_TRUE(group.fields()[1]->set("false"));
    EXPECT_FALSE(histogram.line());
    EXPECT_TRUE(group.fields()[4]->set("2.5"));
    EXPECT_EQ(histogram.max(), 2.5);
    EXPECT_TRUE(group.fields()[5]->set("8"));
    EXPECT_EQ(histogram.size(), 8);
    // Whatever text the reset entry is given, it clears the histogram (at the new size).
    EXPECT_EQ(histogram.samples(), 2u);
    EXPECT_TRUE(group.fields()[7]->set("anything"));
    EXPECT_EQ(histogram.samples(), 0u);
    EXPECT_EQ(histogram.bins(), (std::vector<std::uint32_t>(8, 0)));

    // The group is named after the shape.
    histogram.name() = "lcg";
    EXPECT_EQ(histogram.settings()->name(), "lcg");
}
