// Foundation layer: the generator steps and the two global generators.
#include "foundation/ZelRandom.h"

// Constant-initialised: ready before any other global's constructor runs.
ZelRandomLCG randomLCG(199125);
ZelRandomLFSRMix randomLFSRMix(199125, 90618, 189419);

std::uint32_t ZelRandomLCG::rand() {
    // Schrage's method: no 64-bit product needed.
    const std::uint32_t s = state_;
    const std::uint32_t q = s / 127773u;
    const std::uint32_t r = s % 127773u;
    std::int32_t t = static_cast<std::int32_t>(16807u * r) - static_cast<std::int32_t>(2836u * q);
    if (t <= 0) {
        t += 0x7fffffff;
    }
    state_ = static_cast<std::uint32_t>(t);
    return state_;
}

std::uint32_t ZelRandomLFSRMix::rand() {
    std::uint32_t result = 0;
    for (int i = 0; i < 32; ++i) {
        result <<= 1;
        const std::uint32_t a = a_;
        const std::uint32_t b = b_;
        const std::uint32_t c = c_;
        // The feedback bit is ORed in, not XORed.
        a_ = (a >> 1) | (((a ^ (a >> 2) ^ (a >> 4) ^ (a >> 6) ^ (a >> 31)) & 1u) << 31);
        b_ = (b >> 1) | ((((b >> 2) ^ (b >> 30)) & 1u) << 30);
        c_ = (c >> 1) | ((((c >> 1) ^ (c >> 28)) & 1u) << 28);
        const std::uint32_t bit = (a_ & 1u) ? (b_ & 1u) : (c_ & 1u);
        result ^= bit;
    }
    return result;
}
