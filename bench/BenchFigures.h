// For the benchmark commands: a wall clock in milliseconds and the repeated timings of one
// step, reported as median and best.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

inline double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

struct Figures {
    std::vector<double> times;
    void add(double ms) { times.push_back(ms); }
    double median() {
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }
    double best() { return *std::min_element(times.begin(), times.end()); }
};
