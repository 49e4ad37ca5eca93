// Foundation layer: wall-clock stopwatch in seconds with millisecond resolution; optionally
// reports the elapsed time to a stream when destroyed.
#pragma once

#include <ostream>

class ZelStopwatch {
public:
    ZelStopwatch();
    // Writes "<seconds> sec." and a line end to the report stream, if one is set.
    ~ZelStopwatch();

    void start();
    // Seconds since the last start(); reading does not restart the watch.
    double elapsed() const;

    // Not owned; null for no report.
    std::ostream*& report() { return report_; }

private:
    long long startTicks_;
    std::ostream* report_;
};
