/*
 * Checks that the stopwatch measures real time in whole milliseconds, restarts on start(), and
 * writes its time on destruction when a report stream is set, using short sleeps whose length
 * gives a lower bound.
 */
#include "foundation/ZelStopwatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <sstream>
#include <string>
#include <thread>

namespace {

void sleepMilliseconds(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

TEST(ZelStopwatch, CountsWallTimeNotProcessorTime) {
    ZelStopwatch watch;
    // Sleeping uses no processor time, so a processor clock would stay near 0.
    sleepMilliseconds(40);
    const double first = watch.elapsed();
    EXPECT_GE(first, 0.04);
    // Whole milliseconds.
    EXPECT_NEAR(first * 1000, std::round(first * 1000), 1e-6);
    sleepMilliseconds(5);
    EXPECT_GT(watch.elapsed(), first);
    // Restarting drops the 45 ms or more gathered so far.
    watch.start();
    EXPECT_LT(watch.elapsed(), first);
}

TEST(ZelStopwatch, ReportsOnDestructionOnlyWithAStream) {
    std::ostringstream os;
    {
        ZelStopwatch silent;
        EXPECT_EQ(silent.report(), nullptr);
    }
    {
        ZelStopwatch watch;
        watch.report() = &os;
        sleepMilliseconds(20);
    }
    const std::string text = os.str();
    // The ending takes six characters and the number at least one. A shorter text would make
    // size() - 6 wrap around.
    ASSERT_GE(text.size(), 7u);
    EXPECT_EQ(text.substr(text.size() - 6), " sec.\n");
    std::istringstream number(text);
    double seconds = 0;
    number >> seconds;
    EXPECT_GE(seconds, 0.02);
    EXPECT_LT(seconds, 10.0);
}
