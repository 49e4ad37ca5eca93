// Foundation layer: the stopwatch reads the platform's monotonic millisecond counter, since
// Linux's clock() counts processor time rather than real time.
#include "foundation/ZelStopwatch.h"

#include "platform/WallClock.h"

ZelStopwatch::ZelStopwatch() : startTicks_(0), report_(nullptr) {
    start();
}

ZelStopwatch::~ZelStopwatch() {
    if (report_ != nullptr) {
        *report_ << elapsed() << " sec." << std::endl;
    }
}

void ZelStopwatch::start() {
    startTicks_ = wallClockMilliseconds();
}

double ZelStopwatch::elapsed() const {
    return static_cast<double>(wallClockMilliseconds() - startTicks_) * 0.001;
}
