/*
 * Reads a steady clock, so only differences between readings mean anything.
 */
#include "platform/WallClock.h"

#include <chrono>

long long wallClockMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
