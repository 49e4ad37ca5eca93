// Scene layer: shapes that animate another shape's members while the scene is drawn. They draw
// nothing themselves; each draw reads the stopwatch and writes a new colour or a turned matrix into
// a target they do not own. A finished, non-looping interpolator is dropped by purge.
#pragma once

#include "foundation/ZelColor.h"
#include "foundation/ZelColorMap.h"
#include "foundation/ZelMatrix.h"
#include "foundation/ZelStopwatch.h"
#include "foundation/ZelVector.h"
#include "scene/ZelShape.h"

class ZelInterpolator : public ZelShape {
public:
    // Inactive, not looping, duration 0 until start.
    ZelInterpolator();

    // Activates and restarts the stopwatch; a finished interpolator stays finished.
    void start(double duration, bool loop);
    void stop();

    bool& active() { return active_; }
    bool& loop() { return loop_; }
    ZelStopwatch& timer() { return timer_; }
    double& duration() { return duration_; }

protected:
    bool active_ = false;
    bool loop_ = false;
    ZelStopwatch timer_;
    double duration_ = 0.0;
};

// Sets its target from a time-keyed colour map: one pass of the duration runs through the whole key
// span, from the first key's time to the last.
class ZelInterpolatorColor : public ZelInterpolator {
public:
    explicit ZelInterpolatorColor(ZelColor& target);
    ~ZelInterpolatorColor() override;

    void draw() override;

    ZelColorMap& map() { return map_; }

private:
    ZelColor* target_;
    ZelColorMap map_;
};

// Turns its target about an axis through the origin by 360 degrees per duration of drawing time, by
// increments measured from one draw to the next.
class ZelInterpolatorRotation : public ZelInterpolator {
public:
    explicit ZelInterpolatorRotation(ZelMatrix& target);
    ~ZelInterpolatorRotation() override;

    void draw() override;

    // Its length does not matter; a zero axis turns nothing.
    ZelVector& axis() { return axis_; }

private:
    ZelMatrix* target_;
    ZelVector axis_ = vectorY;
};
