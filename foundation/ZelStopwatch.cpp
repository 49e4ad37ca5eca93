// Foundation layer: the stopwatch reads the platform's monotonic millisecond counter, since
// Linux's clock() counts processor time rather than real time.
#include "foundation/ZelStopwatch.h"

#include "platform/WallClock.h"

ZelStopwatch::ZelStopwatch() : startTicks(0), reportStream(nullptr) {
    start();
}

ZelStopwatch::~ZelStopwatch() {
    if (reportStream != nullptr) {
        *reportStream << elapsed() << " sec." << std::endl;
    }
}

void ZelStopwatch::start() {
    startTicks = wallClockMilliseconds();
}

double ZelStopwatch::elapsed() const {
    return static_cast<double>(wallClockMilliseconds() - startTicks) * 0.001;
}
