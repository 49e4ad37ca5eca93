// Platform layer: stands in for a clock() that counts wall time, as the Windows runtime's does
// (Linux's clock() counts processor time). Monotonic, so it never runs backwards.
#pragma once

// Milliseconds since an arbitrary fixed point.
long long wallClockMilliseconds();
