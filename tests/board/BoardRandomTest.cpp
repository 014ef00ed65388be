// The board generator's draws must be exactly the standard engine's and distribution's, or every
// seeded board changes. Long runs cross several regenerations of the state.
#include "board/BoardRandom.h"

#include <gtest/gtest.h>

#include <random>

namespace lexora {
namespace {

#if defined(__GLIBCXX__) && defined(__SIZEOF_INT128__)
// The engine's output sequence is fixed by the C++ standard, but how uniform_int_distribution
// turns it into a range is left to each library. The comparison is therefore built only for
// libstdc++ with 128-bit integers.
TEST(BoardRandom, DrawsWhatTheStandardEngineAndDistributionDraw) {
    const std::uint64_t seeds[] = {1, 2, 3, 500, 0x9E3779B97F4A7C15ull, ~std::uint64_t{0}};
    const int ranges[] = {1, 2, 3, 7, 8, 26, 64, 142, 144, 225, 512, 1000, 1 << 30, 2147483647};
    for (const std::uint64_t seed : seeds) {
        BoardRandom random(seed);
        std::mt19937_64 engine(seed);
        for (int i = 0; i < 2000; ++i) {
            const int n =
                ranges[static_cast<size_t>(i * 7 + static_cast<int>(seed % 5)) % std::size(ranges)];
            // Both sides run on from the same seed, so one consuming an extra raw output would
            // shift its later draws. The distribution's upper bound is inclusive, hence n - 1.
            ASSERT_EQ(random.Range(n), std::uniform_int_distribution<int>(0, n - 1)(engine))
                << "seed " << seed << ", draw " << i << ", range " << n;
        }
    }
    BoardRandom random(42);
    std::mt19937_64 engine(42);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(random.Next(), engine()) << "output " << i;
}
#endif

TEST(BoardRandom, DrawsStayInRangeAndCoverIt) {
    BoardRandom random(7);
    for (const int n : {1, 2, 5, 9}) {
        std::vector<int> seen(static_cast<size_t>(n), 0);
        // With 200 draws per value each count should be near 200. For n = 9 that is 1800 draws,
        // and the fixed seed makes the counts repeatable.
        for (int i = 0; i < 200 * n; ++i) {
            const int v = random.Range(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
            ++seen[static_cast<size_t>(v)];
        }
        for (int count : seen) EXPECT_GT(count, 100) << "range " << n;
    }
}

}  // namespace
}  // namespace lexora
