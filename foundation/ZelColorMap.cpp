// Foundation layer: insertion into and lookup in the time-keyed colour map.
#include "foundation/ZelColorMap.h"

#include "foundation/NamedColors.h"

#include <iterator>

void ZelColorMap::insert(double time, const ZelColor& color) {
    const Key key{time, color};
    if (keys.empty() || time >= lastTime()) {
        keys.push_back(key);
        return;
    }
    if (time < firstTime()) {
        keys.push_front(key);
        return;
    }
    for (auto b = std::next(keys.begin()); b != keys.end(); ++b) {
        const auto a = std::prev(b);
        if (a->time <= time && time < b->time) {
            keys.insert(b, key);
            return;
        }
    }
    // Only a NaN time falls through every comparison.
    keys.push_back(key);
}

ZelColor ZelColorMap::lookup(double t) const {
    if (keys.empty()) {
        return black;
    }
    if (t <= firstTime()) {
        return keys.front().color;
    }
    if (t >= lastTime()) {
        return keys.back().color;
    }
    for (auto b = std::next(keys.begin()); b != keys.end(); ++b) {
        const auto a = std::prev(b);
        if (a->time <= t && t <= b->time) {
            return lerp(a->color, b->color, (t - a->time) / (b->time - a->time));
        }
    }
    // Only a NaN t falls through every comparison.
    return keys.back().color;
}

double ZelColorMap::firstTime() const {
    return keys.empty() ? 0.0 : keys.front().time;
}

double ZelColorMap::lastTime() const {
    return keys.empty() ? 0.0 : keys.back().time;
}

double ZelColorMap::duration() const {
    return lastTime() - firstTime();
}
