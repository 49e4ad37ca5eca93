// Colour and rotation interpolators driven by real short waits. Every expectation is bracketed by
// readings of the interpolator's own stopwatch (or of a test watch started before it), so that a
// loaded machine that oversleeps or stalls changes the expected value rather than failing the test.
#include "scene/ZelInterpolator.h"
#include "foundation/ZelStopwatch.h"
#include "scene/ZelLine.h"
#include "scene/ZelShapes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

void sleepMilliseconds(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void sleepUntil(const ZelStopwatch& clock, double seconds) {
    while (clock.elapsed() < seconds)
        sleepMilliseconds(1);
}

// The range of elapsed times the interpolator can have seen during one call, in seconds.
struct Bracket {
    double low;
    double high;
};

// Read on the interpolator's own watch just before and just after the call: the watch is
// monotonic, so its reading inside the call lies in between.
template <class Call> Bracket timed(const ZelStopwatch& watch, Call call) {
    const double low = watch.elapsed();
    call();
    return {low, watch.elapsed()};
}

// Keys whose red component equals the key's time divided by five: the looked-up red is the fraction
// of the key span reached.
void fillLinearKeys(ZelColorMap& map) {
    for (int key = 0; key <= 5; ++key)
        map.insert(key, ZelColor(key / 5.0, 0.0, 0.0, 1.0));
}

} // namespace

TEST(ZelInterpolatorColor, NeverStartedLeavesItsTargetAlone) {
    ZelColor target(0.3, 0.4, 0.5, 0.6);
    ZelInterpolatorColor fader(target);
    fader.map().insert(0.0, ZelColor(1.0, 1.0, 1.0, 1.0));
    sleepMilliseconds(2);
    fader.draw();
    EXPECT_EQ(target.red(), 0.3);
    EXPECT_EQ(target.alpha(), 0.6);
    EXPECT_FALSE(fader.active());
    EXPECT_FALSE(fader.finished());
    EXPECT_TRUE(fader.solid());
}

TEST(ZelInterpolatorColor, FadesThroughItsKeysThenStopsAndIsPurged) {
    // The target's owner sits behind its interpolator, as in the programs' scenes.
    ZelShapes scene;
    ZelLine* owner = new ZelLine;
    ZelInterpolatorColor* fader = new ZelInterpolatorColor(owner->color());
    fader->map().insert(0.0, ZelColor(0.0, 0.0, 0.0, 1.0));
    fader->map().insert(1.0, ZelColor(0.0, 0.0, 0.0, 0.0));
    scene.push_back(ReferenceCountPtr<ZelShape>(fader));
    scene.push_back(ReferenceCountPtr<ZelShape>(owner));

    const double duration = 0.2;
    fader->start(duration, false);
    const ZelStopwatch& watch = fader->timer();
    EXPECT_TRUE(fader->active());
    EXPECT_FALSE(fader->loop());
    EXPECT_EQ(fader->duration(), duration);

    sleepUntil(watch, duration / 2);
    const Bracket half = timed(watch, [&] { fader->draw(); });
    const double alpha = owner->color().alpha();
    EXPECT_GE(alpha, 1.0 - half.high / duration - 1e-9);
    EXPECT_LE(alpha, 1.0 - half.low / duration + 1e-9);
    EXPECT_EQ(owner->color().red(), 0.0);
    if (half.high <= duration) {
        EXPECT_TRUE(fader->active());
        EXPECT_FALSE(fader->finished());
    }

    scene.purge();
    ASSERT_EQ(scene.size(), fader->finished() ? 1u : 2u);

    sleepUntil(watch, duration + 0.01);
    if (scene.size() == 2)
        fader->draw();
    EXPECT_EQ(owner->color().alpha(), 0.0);
    scene.purge();
    ASSERT_EQ(scene.size(), 1u);
    EXPECT_EQ(scene[0].get(), owner);
}

TEST(ZelInterpolatorColor, RestartAfterStopRunsAgainButStaysFinished) {
    ZelColor target;
    ZelInterpolatorColor fader(target);
    fader.map().insert(0.0, ZelColor(1.0, 0.0, 0.0, 1.0));
    fader.map().insert(1.0, ZelColor(0.0, 0.0, 1.0, 1.0));
    fader.start(0.0, false);
    sleepMilliseconds(30);
    fader.draw();
    ASSERT_TRUE(fader.finished());
    ASSERT_FALSE(fader.active());

    // The watch starts again: the test's, started just before, has seen at least as much time.
    const double duration = 0.1;
    ZelStopwatch clock;
    fader.start(duration, false);
    EXPECT_TRUE(fader.active());
    EXPECT_TRUE(fader.finished());
    fader.draw();
    EXPECT_GE(target.red(), 1.0 - clock.elapsed() / duration - 1e-9)
        << "runs from the first key again";
}

TEST(ZelInterpolatorColor, LoopingSpreadsTheKeySpanOverItsDurationAndStartsOver) {
    ZelColor target;
    ZelInterpolatorColor cycle(target);
    fillLinearKeys(cycle.map());
    const double duration = 0.3;
    cycle.start(duration, true);
    const ZelStopwatch& watch = cycle.timer();

    // The key at time 1 of 0 to 5 is reached after a fifth of the duration.
    sleepUntil(watch, duration / 5);
    Bracket at = timed(watch, [&] { cycle.draw(); });
    if (at.high < duration) {
        EXPECT_GE(target.red(), at.low / duration - 1e-9);
        EXPECT_LE(target.red(), at.high / duration + 1e-9);
    }

    // Past the end it starts over from the first key and keeps going.
    sleepUntil(watch, duration * 1.1);
    at = timed(watch, [&] { cycle.draw(); });
    if (at.high < 2 * duration) {
        EXPECT_GE(target.red(), (at.low - duration) / duration - 1e-9);
        EXPECT_LE(target.red(), (at.high - duration) / duration + 1e-9);
    }
    EXPECT_TRUE(cycle.active());
    EXPECT_FALSE(cycle.finished());
}

TEST(ZelInterpolatorColor, DurationZeroSetsTheLastKey) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        ZelColor target;
        ZelInterpolatorColor fader(target);
        fader.map().insert(1.0, ZelColor(0.0, 0.0, 1.0, 1.0));
        fader.map().insert(0.0, ZelColor(1.0, 0.0, 0.0, 1.0));
        fader.start(0.0, loop);
        sleepMilliseconds(3);
        fader.draw();
        EXPECT_EQ(target.blue(), 1.0);
        EXPECT_EQ(target.red(), 0.0);
        // Without loop it stops at the first update at which any time has passed.
        EXPECT_EQ(fader.finished(), !loop);
        EXPECT_EQ(fader.active(), loop);
    }
}

TEST(ZelInterpolatorColor, EmptyMapGivesBlack) {
    for (double duration : {0.0, 0.5}) {
        ZelColor target(1.0, 1.0, 1.0, 0.5);
        ZelInterpolatorColor fader(target);
        fader.start(duration, false);
        fader.draw();
        EXPECT_EQ(target.red(), 0.0);
        EXPECT_EQ(target.green(), 0.0);
        EXPECT_EQ(target.blue(), 0.0);
        EXPECT_EQ(target.alpha(), 1.0);
    }
}

namespace {

// The angle by which a rotation about +Y turns, in degrees in [0, 360), in matrixRotate's sense.
double angleAboutY(const ZelMatrix& m) {
    const double sense = matrixRotate(vectorY, 90.0)[8];
    double degrees = std::atan2(m[8] * sense, m[0]) * 180.0 / std::acos(-1.0);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

} // namespace

TEST(ZelInterpolatorRotation, IncrementsAddUpToHalfATurnOverHalfThePeriod) {
    ZelMatrix target = matrixTranslate(ZelVector(1.0, 0.0, 0.0));
    ZelInterpolatorRotation spin(target);
    EXPECT_FALSE(spin.axis() != vectorY);
    const double period = 0.4;
    const int pauses[] = {3, 17, 8, 29, 1, 12, 0, 21, 5, 9};
    ZelStopwatch clock;
    spin.start(period, true);
    // Each increment is at least what the interpolator's watch shows just before its draw.
    double atLeast = 0.0;
    int frame = 0;
    while (atLeast < period / 2) {
        sleepMilliseconds(pauses[frame++ % 10]);
        atLeast += spin.timer().elapsed();
        spin.draw();
    }
    ASSERT_GT(frame, 3);
    // Together they are at most the time from the start to the last restart of the watch; the
    // test's watch started first and is read last.
    const double sinceLastDraw = spin.timer().elapsed();
    const double atMost = clock.elapsed() - sinceLastDraw;

    // The angle read back from the composed matrix carries rounding of its own; whole turns that a
    // stalled machine may have added are counted back in.
    double turned = angleAboutY(target);
    turned += 360.0 * std::round((360.0 * atLeast / period - turned) / 360.0);
    const double rounding = 1e-9;
    EXPECT_GE(turned, 180.0 - rounding);
    EXPECT_GE(turned, 360.0 * atLeast / period - rounding);
    EXPECT_LE(turned, 360.0 * atMost / period + rounding);

    // The target's own transformation acts first: the origin went to (1, 0, 0), then turned.
    const ZelVector origin = target * vector0;
    const double radians = turned * std::acos(-1.0) / 180.0;
    EXPECT_NEAR(origin.x(), std::cos(radians), 1e-9);
    EXPECT_NEAR(origin.y(), 0.0, 1e-12);
    EXPECT_NEAR(std::fabs(origin.z()), std::fabs(std::sin(radians)), 1e-9);
    EXPECT_TRUE(spin.active());
}

TEST(ZelInterpolatorRotation, DurationZeroOrZeroAxisTurnsNothingAndKeepsItsWatch) {
    ZelMatrix target;
    ZelInterpolatorRotation spin(target);
    spin.start(0.0, false);
    sleepMilliseconds(5);
    spin.draw();
    EXPECT_EQ(target[0], 1.0);
    EXPECT_EQ(target[8], 0.0);
    EXPECT_TRUE(spin.active());
    EXPECT_FALSE(spin.finished());

    ZelStopwatch clock;
    spin.start(1.0, false);
    spin.axis() = vector0;
    sleepMilliseconds(30);
    spin.draw();
    EXPECT_EQ(target[0], 1.0);
    EXPECT_TRUE(spin.active());

    // The skipped draws left the watch running, so the next increment covers the whole wait: at
    // least the interpolator's reading before the draw, at most the test's watch, started earlier.
    spin.axis() = ZelVector(0.0, 5.0, 0.0);
    const double low = spin.timer().elapsed();
    ASSERT_GE(low, 0.029);
    spin.draw();
    const double high = clock.elapsed();
    const double turned = angleAboutY(target);
    EXPECT_GE(turned, 360.0 * low - 1e-9);
    EXPECT_LE(turned, 360.0 * high + 1e-9);
}

TEST(ZelInterpolatorRotation, OnceStopsWhenAFrameTakesLongerThanItsDuration) {
    ZelMatrix target;
    ZelInterpolatorRotation spin(target);
    const double duration = 0.05;
    ZelStopwatch clock;
    spin.start(duration, false);
    spin.draw();
    // Unless the machine stalled longer than the duration right after the start.
    if (clock.elapsed() <= duration) {
        EXPECT_FALSE(spin.finished());
    }
    sleepMilliseconds(60);
    spin.draw();
    EXPECT_TRUE(spin.finished());
    EXPECT_FALSE(spin.active());
}
