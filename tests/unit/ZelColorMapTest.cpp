/*
 * Checks a map from times to colours that interpolates linearly between neighbouring keys. Keys
 * may be inserted in any order: the map sorts them by time and puts a new key after those with the
 * same time. Before the first key and after the last, the end colours hold, and an empty map gives
 * opaque black.
 */
#include "foundation/ZelColorMap.h"
#include "tests/support/ColorExpectations.h"

#include <gtest/gtest.h>

namespace {

const ZelColor redColor(1.0, 0.0, 0.0, 1.0);
const ZelColor blueColor(0.0, 0.0, 1.0, 1.0);

} // namespace

TEST(ZelColorMap, EmptyMapLooksUpBlack) {
    const ZelColorMap map;
    expectColor(map.lookup(0), 0, 0, 0, 1);
    expectColor(map.lookup(5), 0, 0, 0, 1);
    EXPECT_EQ(map.firstTime(), 0);
    EXPECT_EQ(map.lastTime(), 0);
    EXPECT_EQ(map.duration(), 0);
}

TEST(ZelColorMap, InterpolatesBetweenKeysAndHoldsTheEnds) {
    ZelColorMap map;
    map.insert(0, redColor);
    map.insert(2, blueColor);
    struct Case {
        double t;
        ZelColor expected;
    };
    // At 0.5 the way from key 0 to key 2 is a quarter done, so red is 0.75 and blue 0.25. These
    // fractions are exact in binary, which allows comparison without a tolerance.
    const Case cases[] = {
        {1, {0.5, 0.0, 0.5, 1.0}},
        {-5, redColor},
        {0, redColor},
        {2, blueColor},
        {7, blueColor},
        {0.5, {0.75, 0.0, 0.25, 1.0}},
    };
    for (const Case& c : cases) {
        const ZelColor actual = map.lookup(c.t);
        EXPECT_EQ(actual.red(), c.expected.red()) << c.t;
        EXPECT_EQ(actual.blue(), c.expected.blue()) << c.t;
        EXPECT_EQ(actual.alpha(), c.expected.alpha()) << c.t;
    }
    EXPECT_EQ(map.firstTime(), 0);
    EXPECT_EQ(map.lastTime(), 2);
    EXPECT_EQ(map.duration(), 2);
}

TEST(ZelColorMap, SingleKeyGivesItsColourEverywhere) {
    ZelColorMap map;
    map.insert(3, ZelColor(0.1, 0.2, 0.3, 0.4));
    // First and last time are the same here, so there is no span to interpolate over.
    for (double t : {-1.0, 3.0, 10.0}) {
        expectColor(map.lookup(t), 0.1, 0.2, 0.3, 0.4);
    }
    EXPECT_EQ(map.duration(), 0);
}

TEST(ZelColorMap, KeysStaySortedAndEqualTimesKeepInsertionOrder) {
    // Each key's colour carries its insertion number in green.
    ZelColorMap map;
    map.insert(0, ZelColor(0.0, 0.0, 0.0, 1.0));
    map.insert(2, ZelColor(0.0, 1.0, 0.0, 1.0));
    // Green goes above 1 here, so the map must return components without clamping them.
    map.insert(1, ZelColor(0.0, 2.0, 0.0, 1.0));
    map.insert(1, ZelColor(0.0, 3.0, 0.0, 1.0));
    map.insert(-1, ZelColor(0.0, 4.0, 0.0, 1.0));
    // Order now: -1 (4), 0 (0), 1 (2), 1 (3), 2 (1).
    EXPECT_EQ(map.firstTime(), -1);
    EXPECT_EQ(map.lastTime(), 2);
    EXPECT_EQ(map.lookup(-1).green(), 4);
    // Halfway between green 4 at -1 and green 0 at 0.
    EXPECT_EQ(map.lookup(-0.5).green(), 2);
    EXPECT_EQ(map.lookup(0).green(), 0);
    // At the shared time the pair that ends in the first key matches: u = 1.
    EXPECT_EQ(map.lookup(1).green(), 2);
    // Just above it interpolation starts from the last key at that time.
    EXPECT_EQ(map.lookup(1.5).green(), 2);
    // A quarter of the way from the second key at 1 (green 3) to the key at 2 (green 1): 2.5.
    EXPECT_EQ(map.lookup(1.25).green(), 3 * 0.75 + 1 * 0.25);
    EXPECT_EQ(map.lookup(2).green(), 1);
}

TEST(ZelColorMap, EqualTimeAtTheEndsGoesAfterTheExistingKey) {
    ZelColorMap map;
    // The second key at time 0 arrives when a later key exists already.
    map.insert(0, ZelColor(0.0, 1.0, 0.0, 1.0));
    map.insert(5, ZelColor(0.0, 3.0, 0.0, 1.0));
    map.insert(0, ZelColor(0.0, 2.0, 0.0, 1.0));
    map.insert(5, ZelColor(0.0, 4.0, 0.0, 1.0));
    // The order is 1, 2, 3, 4 in green. The first key answers at the start and the last at the
    // end, while times between run from the inner pair: halfway from 2 to 3 is 2.5.
    EXPECT_EQ(map.lookup(0).green(), 1);
    EXPECT_EQ(map.lookup(2.5).green(), 2.5);
    EXPECT_EQ(map.lookup(5).green(), 4);
}
