// Foundation layer: colours keyed by time in ascending order; a lookup interpolates linearly
// between neighbouring keys and holds the first or last colour outside them.
#pragma once

#include "foundation/ZelColor.h"

#include <list>

class ZelColorMap {
public:
    // After every key of time <= time and before the first later one.
    void insert(double time, const ZelColor& color);
    // Black for an empty map.
    ZelColor lookup(double t) const;
    // 0 for an empty map.
    double firstTime() const;
    double lastTime() const;
    double duration() const;

private:
    struct Key {
        double time;
        ZelColor color;
    };
    std::list<Key> keys_;
};
