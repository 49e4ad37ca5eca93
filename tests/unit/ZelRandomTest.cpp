#include "foundation/ZelRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint32_t> draws(ZelRandomLCG generator, int count) {
    std::vector<std::uint32_t> result;
    for (int i = 0; i < count; ++i) {
        result.push_back(generator.rand());
    }
    return result;
}

// Counts like the LFSR mix and hands out fixed values.
struct FixedGenerator {
    std::uint32_t next = 0;
    std::uint32_t rand() { return next; }
    std::uint32_t max() const { return 0xffffffffu; }
};

// Copied during the dynamic initialisation of this file, before any test runs: other tests in
// the same process draw from the globals. The copies also show that the generators are seeded
// before other globals' constructors can use them.
const ZelRandomLCG lcgAtStart = randomLCG;
const ZelRandomLFSRMix mixAtStart = randomLFSRMix;

} // namespace

TEST(ZelRandom, GlobalGeneratorsStartFromTheirFixedSeeds) {
    ZelRandomLCG lcg = lcgAtStart;
    EXPECT_EQ(lcg.state(), 199125u);
    EXPECT_EQ(lcg.rand(), 1199210228u);
    EXPECT_EQ(lcg.rand(), 992274901u);
    EXPECT_EQ(lcg.rand(), 1953742152u);

    ZelRandomLFSRMix mix = mixAtStart;
    EXPECT_EQ(mix.a(), 199125u);
    EXPECT_EQ(mix.b(), 90618u);
    EXPECT_EQ(mix.c(), 189419u);
    EXPECT_EQ(mix.rand(), 0xbf8f000cu);
    EXPECT_EQ(mix.a(), 0xe80152f6u);
    EXPECT_EQ(mix.b(), 0x1fffe415u);
    EXPECT_EQ(mix.c(), 0x1dffe5eau);
    EXPECT_EQ(mix.rand(), 0x714fff73u);
    EXPECT_EQ(mix.rand(), 0x48aaabcdu);
}

TEST(ZelRandom, ParkMillerCheckValue) {
    ZelRandomLCG lcg(1);
    std::uint32_t value = 0;
    for (int i = 0; i < 10000; ++i) {
        value = lcg.rand();
    }
    EXPECT_EQ(value, 1043618065u);
    EXPECT_EQ(lcg.max(), 0x7ffffffeu);
}

TEST(ZelRandom, SpecialSeeds) {
    struct Case {
        std::uint32_t seed;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        {0x7fffffffu, {0x7fffffffu, 0x7fffffffu, 0x7fffffffu}},
        {0xfffffffeu, {0x7fffffffu, 0x7fffffffu, 0x7fffffffu}},
        {0xffffffffu, {16807u, 282475249u}},
        {1u, {16807u, 282475249u}},
        {0x7ffffffeu, {0x7fffffffu - 16807u}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(draws(ZelRandomLCG(c.seed), static_cast<int>(c.expected.size())), c.expected)
            << c.seed;
    }
    // 0 is replaced by 25101974.
    ZelRandomLCG zero(0);
    EXPECT_EQ(zero.state(), 25101974u);
    EXPECT_EQ(draws(zero, 5), draws(ZelRandomLCG(25101974), 5));
    zero.seed(0);
    EXPECT_EQ(zero.state(), 25101974u);
    zero.seed(42);
    EXPECT_EQ(zero.state(), 42u);
}

TEST(ZelRandom, ZeroShiftRegistersStayZero) {
    ZelRandomLFSRMix fromC(0, 0xffffffffu, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fromC.rand(), 0u);
        EXPECT_EQ(fromC.a(), 0u);
        EXPECT_EQ(fromC.c(), 0u);
    }
    // With a = 0 every bit is c's: b does not matter.
    ZelRandomLFSRMix first(0, 0, 189419);
    ZelRandomLFSRMix second(0, 0x12345678u, 189419);
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t value = first.rand();
        EXPECT_EQ(value, second.rand());
        EXPECT_NE(value, 0u);
    }
    EXPECT_EQ(first.max(), 0xffffffffu);
}

TEST(ZelRandom, DoubleAdaptorDrawsFromTheSharedLcg) {
    ZelRandomLCG lcg(0x7ffffffeu);
    ZelRandomDouble<ZelRandomLCG> unit(lcg, 0.0, 1.0);
    EXPECT_EQ(unit.scale(), 1.0 / 2147483646.0);
    // The draw 0x7ffffffe - 16807 from this seed, then the adaptor has advanced lcg itself.
    EXPECT_EQ(unit.rand(), 2147466840.0 * (1.0 / 2147483646.0));
    EXPECT_EQ(lcg.state(), 2147466840u);
}

TEST(ZelRandom, DoubleAdaptorOverTheFullRangeReachesBothEnds) {
    FixedGenerator fixed;
    ZelRandomDouble<FixedGenerator> unit(fixed, 0.0, 1.0);
    EXPECT_EQ(unit.scale(), 1.0 / 4294967295.0);
    EXPECT_EQ(unit.rand(), 0.0);
    fixed.next = 0xffffffffu;
    EXPECT_EQ(unit.rand(), 1.0);

    ZelRandomLFSRMix mix(199125, 90618, 189419);
    ZelRandomDouble<ZelRandomLFSRMix> range(mix, -1.0, 3.0);
    EXPECT_EQ(range.rand(), 0xbf8f000cu * (4.0 / 4294967295.0) + -1.0);
    EXPECT_EQ(mix.a(), 0xe80152f6u);
}
