// Foundation layer: insertion into and lookup in the time-keyed colour map.
#include "foundation/ZelColorMap.h"

#include "foundation/NamedColors.h"

#include <iterator>

void ZelColorMap::insert(double time, const ZelColor& color) {
    const Key key{time, color};
    // A time equal to the last one is appended, so keys of equal time stay in the order of their
    // insertion. The loop below keeps to this too: 5 put into 0, 5, 10 fails 5 < 5 and lands
    // before 10.
    if (keys_.empty() || time >= lastTime()) {
        keys_.push_back(key);
        return;
    }
    if (time < firstTime()) {
        keys_.push_front(key);
        return;
    }
    for (auto b = std::next(keys_.begin()); b != keys_.end(); ++b) {
        const auto a = std::prev(b);
        if (a->time <= time && time < b->time) {
            keys_.insert(b, key);
            return;
        }
    }
    // Only a NaN time falls through every comparison.
    keys_.push_back(key);
}

ZelColor ZelColorMap::lookup(double t) const {
    if (keys_.empty()) {
        return black;
    }
    if (t <= firstTime()) {
        return keys_.front().color;
    }
    if (t >= lastTime()) {
        return keys_.back().color;
    }
    // With t strictly inside the range, the first pair that contains it wins. For keys 0, 5, 5, 10
    // and t = 5 that is (0, 5) with u = 1, so the pair of equal times, which would divide by zero,
    // is not reached.
    for (auto b = std::next(keys_.begin()); b != keys_.end(); ++b) {
        const auto a = std::prev(b);
        if (a->time <= t && t <= b->time) {
            return lerp(a->color, b->color, (t - a->time) / (b->time - a->time));
        }
    }
    // Only a NaN t falls through every comparison.
    return keys_.back().color;
}

double ZelColorMap::firstTime() const {
    return keys_.empty() ? 0.0 : keys_.front().time;
}

double ZelColorMap::lastTime() const {
    return keys_.empty() ? 0.0 : keys_.back().time;
}

double ZelColorMap::duration() const {
    return lastTime() - firstTime();
}
