/*
 * Checks range mapping, conversion of time to seconds, and shuffling. The conversions are tried on
 * explicit values first; the functions that take a runtime are then tried with a simulated clock
 * or a seeded generator, so each run gives the same results.
 */
#include "engine/Runtime.h"
#include "game/utils/Extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <numeric>
#include <vector>

using Utils::Extensions;

// The expected values follow From2 + (V - From1) * (To2 - From2) / (To1 - From1). The first row is
// 0.15 + 0.25 * 0.7 = 0.325; 1.5 on a 0 to 1 range gives 15, past the target's end.
TEST(Extensions, RemapIsLinearAndUnclamped) {
    struct Case {
        float V, From1, To1, From2, To2, Expected;
    };
    const Case cases[] = {
        {0.25f, 0, 1, 0.15f, 0.85f, 0.325f},
        {1.5f, 0, 1, 0, 10, 15},
        {-1, 0, 1, 0, 10, -10},
        {5, 0, 10, 10, 0, 5},  // reversed target range
        {3, 2, 4, 100, 200, 150},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Extensions::Remap(c.V, c.From1, c.To1, c.From2, c.To2), c.Expected, 1e-5f) << c.V;
}

TEST(Extensions, TimestampsCountUtcSecondsAndCutTowardsZero) {
    using namespace std::chrono;
    const system_clock::time_point epoch{};
    EXPECT_EQ(Extensions::TimestampInSecondsInt(epoch + milliseconds(59900)), 59);
    EXPECT_NEAR(Extensions::TimestampInSeconds(epoch + milliseconds(59900)), 59.9, 1e-9);
    // Half a second before the epoch is -0.5, which cuts to 0; rounding down would give -1.
    EXPECT_EQ(Extensions::TimestampInSecondsInt(epoch - milliseconds(500)), 0);
    EXPECT_EQ(Extensions::TimestampInSecondsInt(epoch + seconds(1700000000)), 1700000000);

    EXPECT_EQ(Extensions::ToWholeSeconds(-59.9), -59);
    // Past 2038 the seconds go on in 64 bits.
    EXPECT_EQ(Extensions::ToWholeSeconds(3e9), 3000000000LL);
    EXPECT_EQ(Extensions::ToWholeSeconds(-3e9), -3000000000LL);
    // A value beyond the 64-bit range must stop at the limit, since a plain cast of it is
    // undefined in C++.
    EXPECT_EQ(Extensions::ToWholeSeconds(1e300), std::numeric_limits<std::int64_t>::max());
}

TEST(Extensions, NowComesFromTheRuntimeClock) {
    Engine::Runtime rt;
    rt.Clock().UseSimulated(1700000000.75);
    EXPECT_DOUBLE_EQ(Extensions::TimestampInSeconds(rt), 1700000000.75);
    EXPECT_EQ(Extensions::TimestampInSecondsInt(rt), 1700000000);
    // The clock now reads 1700000060.75, and the fraction is cut again.
    rt.Clock().Shift(60);
    EXPECT_EQ(Extensions::TimestampInSecondsInt(rt), 1700000060);
}

namespace {
// Each call has its own runtime, so the order depends on the seed and count alone, not on earlier
// draws.
std::vector<int> ShuffledWithSeed(uint64_t seed, int count) {
    Engine::Runtime rt;
    rt.GetRandom().Seed(seed);
    std::vector<int> v(static_cast<size_t>(count));
    std::iota(v.begin(), v.end(), 0);
    Extensions::Shuffle(rt, v);
    return v;
}
}  // namespace

TEST(Extensions, ShuffleIsAPermutationThatTheSeedRepeats) {
    std::vector<int> a = ShuffledWithSeed(42, 20);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(20);
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity);
    EXPECT_NE(a, identity);
    EXPECT_EQ(ShuffledWithSeed(42, 20), a);
    EXPECT_NE(ShuffledWithSeed(43, 20), a);
}

TEST(Extensions, ShuffleOfFewerThanTwoItemsDrawsNothing) {
    Engine::Runtime rt;
    rt.GetRandom().Seed(7);
    std::vector<int> one{5}, none;
    Extensions::Shuffle(rt, one);
    Extensions::Shuffle(rt, none);
    EXPECT_EQ(one, std::vector<int>{5});
    Engine::Random fresh(7);
    // The next number equals the first of a fresh generator with the same seed, so neither shuffle
    // used up a draw.
    EXPECT_EQ(rt.GetRandom().NextUInt(), fresh.NextUInt());
}

TEST(Extensions, ShuffleMakesEveryOrderEquallyLikely) {
    // An off-by-one in the pick range (k from 0..n-2, or from the whole list) skews this.
    Engine::Runtime rt;
    rt.GetRandom().Seed(2024);
    std::map<std::vector<int>, int> counts;
    const int rounds = 6000;
    for (int i = 0; i < rounds; ++i) {
        std::vector<int> v{0, 1, 2};
        Extensions::Shuffle(rt, v);
        ++counts[v];
    }
    // An order that never came up has no entry in the map, so the loop below could not notice it;
    // this count does.
    EXPECT_EQ(counts.size(), 6u);
    // Each of the six orders is expected 1000 times. The standard deviation is about 29, so 150
    // leaves roughly five of them, while the fixed seed keeps the counts the same from run to run.
    for (const auto& [order, n] : counts) EXPECT_NEAR(n, rounds / 6, 150) << order[0] << order[1] << order[2];
}
