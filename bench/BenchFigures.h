// For the benchmark commands: a wall clock and a process CPU clock in milliseconds, and the
// repeated timings of one step, reported as median and best.
#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

inline double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The CPU time of all the process's threads, the renderer's included.
inline double processCpuMs() {
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec * 1e-6;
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
