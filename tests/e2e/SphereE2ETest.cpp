// The sphere program end to end: its console line, the white dots of each point set on the lit
// orange ball (only those on the near half), the same sets in every run, Space after a zoom, and
// Esc to end.
#include "scene/SpherePoints.h"
#include "tests/support/E2ETest.h"
#include "tests/support/ImageFile.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const char* const title = "Random Points on Sphere";

// Copied before any test runs: the program starts from the same fixed seeds.
const ZelRandomLFSRMix generatorAtStart = randomLFSRMix;

bool isBlack(const Rgb& c) {
    return c.red <= 1 && c.green <= 1 && c.blue <= 1;
}
// Somewhere on a white dot, lit or on its shaded lower edge: near grey (the material's tint
// leaves green and blue at least 0.8 of red), not black.
bool isDot(const Rgb& c) {
    return c.red >= 15 && 5 * c.green >= 4 * c.red && 5 * c.blue >= 4 * c.red;
}
// The orange ball, lit or in its shade: blue at most half of red.
bool isBall(const Rgb& c) {
    return c.red > 0 && c.red >= c.green && 2 * c.blue <= c.red;
}

// The pixel (column, row from the top) of scene point (x, y) under the view scale 0.9 in the
// 400 x 400 window, whose view box runs from -1 to 1.
std::pair<int, int> pixelOf(const ZelVector& p) {
    return {static_cast<int>(std::floor(200.0 + 180.0 * p.x())),
            static_cast<int>(std::floor(200.0 - 180.0 * p.y()))};
}

// The points in front (z > 0.1) show as dots on the ball; those behind it are hidden by it.
// Points behind are checked only where no dot that may show could cover their place, and well
// inside the outline (|z| > 0.45), since the ball's 15-sided outline lies inside the true sphere.
void expectDotsOf(const ImageFile& picture, const std::vector<ZelVector>& points) {
    int front = 0, behind = 0;
    for (const ZelVector& p : points) {
        const auto [x, y] = pixelOf(p);
        const Rgb c = picture.rgb(x, y);
        if (p.z() > 0.1) {
            EXPECT_TRUE(isDot(c)) << "dot in front at " << x << ", " << y << ": " << c.red << " "
                                  << c.green << " " << c.blue;
            ++front;
        } else if (p.z() < -0.45) {
            bool covered = false;
            for (const ZelVector& q : points) {
                const auto [qx, qy] = pixelOf(q);
                covered =
                    covered || (q.z() > -0.1 && std::abs(qx - x) <= 10 && std::abs(qy - y) <= 10);
            }
            if (covered)
                continue;
            EXPECT_TRUE(isBall(c)) << "dot behind at " << x << ", " << y << ": " << c.red << " "
                                   << c.green << " " << c.blue;
            ++behind;
        }
    }
    EXPECT_GT(front, 150);
    EXPECT_GT(behind, 50);
}

// Half the width of what is not black on the middle row: the ball's radius in pixels, with the
// dots that stand out at its rim.
int ballRadius(const ImageFile& picture) {
    int lit = 0;
    for (int x = 0; x < picture.width; ++x)
        lit += !isBlack(picture.rgb(x, 200));
    return lit / 2;
}

using SphereE2ETest = E2ETest;

} // namespace

TEST_F(SphereE2ETest, PrintsItsLineAndEndsOnEscape) {
    ASSERT_TRUE(start("sphere", title));
    expectWindowSize(*program_, 400, 400);
    program_->key("Escape");
    EXPECT_EQ(program_->waitExit(), 1);
    EXPECT_EQ(program_->output(), "Space key to randomise\n\n");
    EXPECT_EQ(program_->unexpectedErrors(), "");
}

TEST_F(SphereE2ETest, EachSetShowsItsNearDotsOnTheOrangeBall) {
    ZelRandomLFSRMix generator = generatorAtStart;
    std::vector<ZelVector> firstSet, secondSet;
    randomSpherePoints(firstSet, 500, generator);
    randomSpherePoints(secondSet, 500, generator);

    ASSERT_TRUE(start("sphere", title));
    const ImageFile first = program_->screenshot();
    ASSERT_EQ(first.width, 400);
    ASSERT_EQ(first.height, 400);
    for (const auto& [x, y] : {std::pair{0, 0}, {399, 0}, {0, 399}, {399, 399}, {200, 10}})
        EXPECT_TRUE(isBlack(first.rgb(x, y))) << x << ", " << y;
    // Radius 0.9 of the view box, 180 pixels; tolerance 6 for the dots standing out at the rim.
    EXPECT_NEAR(ballRadius(first), 180, 6);
    expectDotsOf(first, firstSet);

    program_->key("space");
    const ImageFile second = program_->screenshot();
    ASSERT_FALSE(second.empty());
    expectDotsOf(second, secondSet);

    expectClosesOn(*program_, "Escape");
}

TEST_F(SphereE2ETest, EveryRunShowsTheSameSetsAndSpaceUndoesAZoom) {
    ASSERT_TRUE(start("sphere", title));
    const ImageFile first = program_->screenshot();
    // Dragging up with the middle button zooms out, by e^-0.6 for 60 pixels.
    program_->drag(2, 200, 260, 200, 200);
    const ImageFile zoomed = program_->screenshot();
    ASSERT_FALSE(zoomed.empty());
    EXPECT_NEAR(ballRadius(zoomed), 180 * std::exp(-0.6), 6);
    program_->key("space");
    const ImageFile afterZoom = program_->screenshot();
    ASSERT_FALSE(afterZoom.empty());
    EXPECT_NEAR(ballRadius(afterZoom), 180, 6);
    program_->key("Escape");
    EXPECT_EQ(program_->waitExit(), 1);

    ASSERT_TRUE(start("sphere", title));
    EXPECT_EQ(countDifferingPixels(first, program_->screenshot()), 0);
    program_->key("space");
    const ImageFile next = program_->screenshot();
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(countDifferingPixels(afterZoom, next), 0) << "the next set in the plain view";
    EXPECT_GT(countDifferingPixels(first, next), 2000) << "a different set";
    program_->key("Escape");
    EXPECT_EQ(program_->waitExit(), 1);
}

TEST_F(SphereE2ETest, AScreenshotShowsTheViewOfTheInputBeforeItWhenAllComesAtOnce) {
    // On a busy machine the drag, Space and F9 reach the program together, with no frame drawn
    // between them; the pictures must show the same views as when each is drawn first.
    ASSERT_TRUE(start("sphere", title));
    program_->screenshot();
    program_->suspend();
    program_->drag(2, 200, 260, 200, 200);
    const std::string zoomed = program_->pressScreenshotKey();
    program_->resume();
    EXPECT_NEAR(ballRadius(program_->savedPicture(zoomed)), 180 * std::exp(-0.6), 6);

    program_->suspend();
    program_->key("space");
    const std::string afterSpace = program_->pressScreenshotKey();
    program_->resume();
    EXPECT_NEAR(ballRadius(program_->savedPicture(afterSpace)), 180, 6);
    expectClosesOn(*program_, "Escape");
}
