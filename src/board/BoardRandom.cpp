#include "board/BoardRandom.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace lexora {
namespace {

std::uint64_t SeedFromClock() {
    // Requests made in the same clock tick still get different seeds.
    static std::atomic<std::uint64_t> requests{0};
    const auto now = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return now ^ (requests.fetch_add(1, std::memory_order_relaxed) * 0x9E3779B97F4A7C15ull);
}

__extension__ using Wide = unsigned __int128;

constexpr std::uint64_t kUpperMask = ~std::uint64_t{0} << 31;
constexpr std::uint64_t kLowerMask = ~kUpperMask;
constexpr std::uint64_t kMatrix = 0xB5026F5AA96619E9ull;

}  // namespace

BoardRandom::BoardRandom(std::uint64_t seed) {
    state[0] = seed != 0 ? seed : SeedFromClock();
}

std::uint64_t BoardRandom::Next() {
    if (position == kWords) position = 0;
    const int k = position++;
    // Twisting word k reads words k + 1 and k + 156 of the previous generation: seed them first.
    const int needed = std::min(kWords, k + kShift + 1);
    for (; seeded < needed; ++seeded) {
        const std::uint64_t previous = state[static_cast<size_t>(seeded - 1)];
        state[static_cast<size_t>(seeded)] =
            6364136223846793005ull * (previous ^ (previous >> 62)) +
            static_cast<std::uint64_t>(seeded);
    }
    // In place and in order, exactly as a whole-state twist would do it: words below k are
    // already of the new generation, words above it still of the old one.
    const std::uint64_t y = (state[static_cast<size_t>(k)] & kUpperMask) |
                            (state[static_cast<size_t>((k + 1) % kWords)] & kLowerMask);
    std::uint64_t x =
        state[static_cast<size_t>((k + kShift) % kWords)] ^ (y >> 1) ^ ((y & 1) ? kMatrix : 0);
    state[static_cast<size_t>(k)] = x;

    x ^= (x >> 29) & 0x5555555555555555ull;
    x ^= (x << 17) & 0x71D67FFFEDA60000ull;
    x ^= (x << 37) & 0xFFF7EEE000000000ull;
    x ^= x >> 43;
    return x;
}

int BoardRandom::Range(int n) {
    // Multiply and keep the high word; redraw the few low words that would favour some values.
    const auto range = static_cast<std::uint64_t>(n);
    Wide product = static_cast<Wide>(Next()) * range;
    auto low = static_cast<std::uint64_t>(product);
    if (low < range) {
        const std::uint64_t threshold = (0 - range) % range;
        while (low < threshold) {
            product = static_cast<Wide>(Next()) * range;
            low = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<int>(product >> 64);
}

}  // namespace lexora
