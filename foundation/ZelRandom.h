// Foundation layer: two small deterministic generators of unsigned 32-bit numbers (Park-Miller
// and a mix of three shift registers), an adaptor onto doubles in a range, and the two global
// generators with fixed seeds, so every run draws the same sequences.
#pragma once

#include <cstdint>

// The Park-Miller minimal standard generator: 16807 x mod 0x7fffffff.
class ZelRandomLCG {
public:
    constexpr explicit ZelRandomLCG(std::uint32_t seedValue) : state_(0) { seed(seedValue); }

    // A seed of 0 would stick at 0 and is replaced.
    constexpr void seed(std::uint32_t s) { state_ = s == 0 ? 25101974u : s; }
    // 1 to 0x7ffffffe from a seed in that range.
    std::uint32_t rand();
    constexpr std::uint32_t max() const { return 0x7ffffffeu; }

    std::uint32_t& state() { return state_; }

private:
    std::uint32_t state_;
};

// Three shift registers; each output bit is b's or c's low bit as a's low bit selects.
class ZelRandomLFSRMix {
public:
    // A register seeded 0 stays 0.
    constexpr ZelRandomLFSRMix(std::uint32_t a, std::uint32_t b, std::uint32_t c)
        : a_(a), b_(b), c_(c) {}

    std::uint32_t rand();
    constexpr std::uint32_t max() const { return 0xffffffffu; }

    std::uint32_t& a() { return a_; }
    std::uint32_t& b() { return b_; }
    std::uint32_t& c() { return c_; }

private:
    std::uint32_t a_;
    std::uint32_t b_;
    std::uint32_t c_;
};

// Maps a generator onto [min, max]; draws advance the generator itself, which it does not own.
template <typename Generator> class ZelRandomDouble {
public:
    ZelRandomDouble(Generator& generator, double min, double max)
        : generator_(&generator), min_(min), max_(max),
          scale_((max - min) / static_cast<double>(generator.max())) {}

    double rand() { return static_cast<double>(generator_->rand()) * scale_ + min_; }

    double min() const { return min_; }
    double max() const { return max_; }
    double scale() const { return scale_; }

private:
    Generator* generator_;
    double min_;
    double max_;
    double scale_;
};

// Shared by every user: the numbers one gets depend on how many others drew before.
extern ZelRandomLCG randomLCG;
extern ZelRandomLFSRMix randomLFSRMix;
