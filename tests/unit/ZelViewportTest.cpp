/*
 * Checks the viewport rectangle: its empty start, shrinking, alignment within another rectangle,
 * and comparison. The alignment test runs a table of cases through one loop, which calls the
 * horizontal or vertical method and then checks the moved coordinate, the untouched one, the size
 * and the returned validity.
 */
#include "render/ZelViewport.h"

#include <gtest/gtest.h>

namespace {

struct Rect {
    int x, y, width, height;
};

Rect rectOf(const ZelViewport& v) {
    return {v.x(), v.y(), v.width(), v.height()};
}

bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

TEST(ZelViewport, StartsEmptyAndInvalid) {
    ZelViewport viewport(false);
    // The extra parentheses keep the preprocessor from splitting the macro argument at the commas
    // inside the braces.
    EXPECT_TRUE((rectOf(viewport) == Rect{0, 0, 0, 0}));
    EXPECT_FALSE(viewport.valid());
}

TEST(ZelViewport, ShrinkMovesInwardAndNegativeMarginGrows) {
    ZelViewport viewport(0, 0, 100, 50);
    EXPECT_TRUE(viewport.shrink(4));
    // The margin comes off both sides: 100 - 2 * 4 = 92 and 50 - 2 * 4 = 42.
    EXPECT_TRUE((rectOf(viewport) == Rect{4, 4, 92, 42}));
    EXPECT_TRUE(viewport.shrink(-4));
    EXPECT_TRUE((rectOf(viewport) == Rect{0, 0, 100, 50}));
}

// Modes 0, 1 and 2 mean left, centre and right, or top, centre and bottom with y growing upward; 3
// leaves the position alone. Top gives 0 + 480 - 40 = 440, and vertical centre gives 10 + (441 >>
// 1) = 230.
struct AlignmentCase {
    bool horizontal;
    int mode;
    Rect start;
    Rect within;
    int expectedPosition;
    bool expectedValid;
};

TEST(ZelViewport, AlignmentMovesOnlyItsOwnAxis) {
    const AlignmentCase cases[] = {
        {true, 0, {9, 3, 10, 10}, {5, 0, 25, 25}, 5, true},
        {true, 1, {0, 0, 10, 10}, {0, 0, 25, 25}, 7, true},
        // An odd negative difference floors: (-5) >> 1 == -3, which leaves the rectangle invalid.
        {true, 1, {0, 0, 30, 10}, {0, 0, 25, 25}, -3, false},
        {true, 2, {0, 0, 10, 10}, {4, 0, 25, 25}, 19, true},
        {true, 3, {6, 0, 10, 10}, {0, 0, 25, 25}, 6, true},
        {false, 0, {0, 0, 10, 40}, {0, 0, 640, 480}, 440, true},
        {false, 1, {0, 0, 10, 40}, {0, 10, 640, 481}, 230, true},
        {false, 2, {0, 99, 10, 40}, {0, 12, 640, 480}, 12, true},
        {false, 3, {-1, 5, 10, 40}, {0, 0, 640, 480}, 5, false},
    };
    for (const AlignmentCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.horizontal ? "horizontal " : "vertical ") << c.mode
                                          << " at " << c.start.x << "," << c.start.y);
        ZelViewport viewport(c.start.x, c.start.y, c.start.width, c.start.height);
        const ZelViewport within(c.within.x, c.within.y, c.within.width, c.within.height);
        const bool valid = c.horizontal ? viewport.alignHorizontal(c.mode, within)
                                        : viewport.alignVertical(c.mode, within);
        // Validity covers the whole rectangle: the last case fails for x = -1 although only y was
        // to be aligned.
        EXPECT_EQ(valid, c.expectedValid);
        EXPECT_EQ(c.horizontal ? viewport.x() : viewport.y(), c.expectedPosition);
        EXPECT_EQ(c.horizontal ? viewport.y() : viewport.x(), c.horizontal ? c.start.y : c.start.x);
        EXPECT_EQ(viewport.width(), c.start.width);
        EXPECT_EQ(viewport.height(), c.start.height);
    }
}

TEST(ZelViewport, InequalityLooksAtAllFour) {
    const ZelViewport a(1, 2, 3, 4);
    EXPECT_FALSE(a != ZelViewport(1, 2, 3, 4));
    EXPECT_TRUE(a != ZelViewport(0, 2, 3, 4));
    EXPECT_TRUE(a != ZelViewport(1, 2, 3, 5));
    EXPECT_EQ(a.pixels(), 12);
}
