// Fuzz targets: a property that must hold for every input. A broken one aborts, which the
// fuzzer reports as a finding and the corpus replay as a failed test.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void fuzzCheck(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", property);
        std::abort();
    }
}
