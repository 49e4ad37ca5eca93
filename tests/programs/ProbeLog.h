// For the probe programs: one log line per call on standard output, flushed at once so a test
// reading the output sees it while the program runs.
#pragma once

#include <cstdarg>
#include <cstdio>

inline void probeLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline void probeLog(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::putchar('\n');
    std::fflush(stdout);
}
