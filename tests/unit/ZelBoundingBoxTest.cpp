#include "foundation/ZelBoundingBox.h"
#include "tests/support/VectorExpectations.h"

#include <gtest/gtest.h>

namespace {

// Adding both corners in one step also makes the box defined.
ZelBoundingBox box(const ZelVector& min, const ZelVector& max) {
    ZelBoundingBox b;
    b += std::vector<ZelVector>{min, max};
    return b;
}

} // namespace

TEST(ZelBoundingBox, GrowsByPoints) {
    ZelBoundingBox b;
    EXPECT_FALSE(b.defined());
    // An empty list has no corner to offer, so it must not make the box defined.
    b += std::vector<ZelVector>{};
    EXPECT_FALSE(b.defined());

    b += std::vector<ZelVector>{{1, 2, 3}};
    EXPECT_TRUE(b.defined());
    expectVector(b.min(), 1, 2, 3);
    expectVector(b.max(), 1, 2, 3);

    // Each axis grows on its own: y had 1 to 1's neighbour 2 only, and the new 5 and 1 stretch it
    // to 1 and 5.
    b += std::vector<ZelVector>{{0, 5, 3}, {2, 1, -1}};
    expectVector(b.min(), 0, 1, -1);
    expectVector(b.max(), 2, 5, 3);

    b += std::vector<ZelVector>{};
    expectVector(b.min(), 0, 1, -1);
}

TEST(ZelBoundingBox, ResetForgetsTheOldCornersOnTheNextGrowth) {
    ZelBoundingBox b = box({-10, -10, -10}, {10, 10, 10});
    b.reset();
    EXPECT_FALSE(b.defined());
    // reset() leaves the old corners readable; only defined() tells that they no longer count.
    expectVector(b.min(), -10, -10, -10);
    // The next growth must start from the new points alone, or the old -10 and 10 would survive.
    b += std::vector<ZelVector>{{1, 1, 1}, {2, 3, 4}};
    expectVector(b.min(), 1, 1, 1);
    expectVector(b.max(), 2, 3, 4);
}

TEST(ZelBoundingBox, GrowsByBoxes) {
    ZelBoundingBox undefined;
    ZelBoundingBox b = box({0, 0, 0}, {1, 1, 1});
    b += undefined;
    EXPECT_TRUE(b.defined());
    expectVector(b.min(), 0, 0, 0);
    expectVector(b.max(), 1, 1, 1);

    undefined += undefined;
    EXPECT_FALSE(undefined.defined());

    ZelBoundingBox copy;
    // An undefined box takes over the other box's corners as they are.
    copy += b;
    EXPECT_TRUE(copy.defined());
    expectVector(copy.min(), 0, 0, 0);
    expectVector(copy.max(), 1, 1, 1);

    // Only x at the low end and z at the high end reach beyond the old box, so the other four
    // values stay.
    copy += box({-1, 0.5, 0.5}, {0.5, 0.5, 3});
    expectVector(copy.min(), -1, 0, 0);
    expectVector(copy.max(), 1, 1, 3);
}

TEST(ZelBoundingBox, TouchingBoxesIntersect) {
    const ZelBoundingBox unit = box({0, 0, 0}, {1, 1, 1});
    struct Case {
        ZelVector min;
        ZelVector max;
        bool expected;
    };
    const Case cases[] = {
        {{1, 1, 1}, {2, 2, 2}, true},             // corner
        {{1, 0, 0}, {2, 1, 1}, true},             // face
        {{1.0001, 0, 0}, {2, 1, 1}, false},       // apart on x
        {{0, 0, 1.0001}, {1, 1, 2}, false},       // apart on z
        {{-2, -2, -2}, {-0.0001, 3, 3}, false},   // before on x
        {{0.2, 0.2, 0.2}, {0.4, 0.4, 0.4}, true}, // inside
        {{-5, -5, -5}, {5, 5, 5}, true},          // around
    };
    for (const Case& c : cases) {
        const ZelBoundingBox other = box(c.min, c.max);
        EXPECT_EQ(unit.intersects(other), c.expected) << c.min.x() << " " << c.min.z();
        // The answer must not depend on which box is asked.
        EXPECT_EQ(other.intersects(unit), c.expected) << c.min.x() << " " << c.min.z();
    }
}

TEST(ZelBoundingBox, UndefinedBoxIntersectsNothing) {
    const ZelBoundingBox undefined;
    const ZelBoundingBox unit = box({0, 0, 0}, {1, 1, 1});
    EXPECT_FALSE(undefined.intersects(undefined));
    EXPECT_FALSE(undefined.intersects(unit));
    EXPECT_FALSE(unit.intersects(undefined));
    // The old corners are still in place and would overlap, so the answer must come from the
    // undefined state.
    ZelBoundingBox reset = unit;
    reset.reset();
    EXPECT_FALSE(reset.intersects(unit));
}
