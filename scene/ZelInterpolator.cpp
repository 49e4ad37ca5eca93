/*
 * Turns elapsed time into a colour or a rotation on each draw. start must come first, since draw
 * returns at once while inactive; stop sets the finished flag by which a container's purge drops
 * the shape. The colour follows from the whole time since start, the rotation from the time since
 * the previous draw, so only the rotation restarts the stopwatch while drawing.
 */
#include "scene/ZelInterpolator.h"

#include <cmath>

ZelInterpolator::ZelInterpolator() : ZelShape(true) {}

void ZelInterpolator::start(double duration, bool loop) {
    duration_ = duration;
    loop_ = loop;
    active_ = true;
    timer_.start();
}

void ZelInterpolator::stop() {
    active_ = false;
    finished() = true;
}

ZelInterpolatorColor::ZelInterpolatorColor(ZelColor& target) : target_(&target) {}

ZelInterpolatorColor::~ZelInterpolatorColor() = default;

void ZelInterpolatorColor::draw() {
    if (!active_)
        return;
    if (duration_ == 0.0) {
        *target_ = map_.lookup(map_.lastTime());
    } else {
        const double t = timer_.elapsed();
        double fraction;
        if (loop_) {
            // With a duration of 4, 10 seconds leave 2 after two full passes, so the fraction is
            // 0.5.
            fraction = std::fmod(t, duration_) / duration_;
        } else {
            fraction = t / duration_;
            // Written so that a quotient that is not a number also gives 0.
            if (!(fraction >= 0.0))
                fraction = 0.0;
            else if (fraction > 1.0)
                fraction = 1.0;
        }
        *target_ = map_.lookup(map_.firstTime() + map_.duration() * fraction);
    }
    // Tested after the write, so the last draw still sets the end colour before stopping.
    if (timer_.elapsed() > duration_ && !loop_)
        stop();
}

ZelInterpolatorRotation::ZelInterpolatorRotation(ZelMatrix& target) : target_(&target) {}

ZelInterpolatorRotation::~ZelInterpolatorRotation() = default;

void ZelInterpolatorRotation::draw() {
    if (!active_ || duration_ == 0.0 || !(axis_ != vector0))
        return;
    // At a duration of 60, half a second between draws adds 3 degrees.
    const double dt = timer_.elapsed();
    *target_ *= matrixRotate(axis_, dt / duration_ * 360.0);
    // Measuring each increment from the previous draw keeps the sum right at any frame rate.
    timer_.start();
    if (dt > duration_ && !loop_)
        stop();
}
