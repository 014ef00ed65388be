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

}  // namespace

BoardRandom::BoardRandom(std::uint64_t seed) {
    state[0] = seed != 0 ? seed : SeedFromClock();
}

void BoardRandom::Twist() {
    if (twisted == kWords) {
        twisted = 0;
        position = 0;
    }
    // Twisting word k reads words k + 1 and k + 156 of the previous generation: while the first
    // generation is seeded lazily, seed that far first.
    constexpr int kStep = 16;
    const int end = seeded < kWords ? std::min(twisted + kStep, kWords) : kWords;
    for (const int last = std::min(end + kShift, kWords); seeded < last; ++seeded) {
        const std::uint64_t previous = state[static_cast<unsigned>(seeded - 1)];
        state[static_cast<unsigned>(seeded)] =
            6364136223846793005ull * (previous ^ (previous >> 62)) +
            static_cast<std::uint64_t>(seeded);
    }
    // In place and in order, exactly as a whole-state twist does it: words below k are already of
    // the new generation, words above it still of the old one.
    for (int k = twisted; k < end; ++k) {
        const std::uint64_t y = (state[static_cast<unsigned>(k)] & kUpperMask) |
                                (state[k + 1 < kWords ? k + 1 : 0] & kLowerMask);
        state[static_cast<unsigned>(k)] =
            state[static_cast<unsigned>(k < kShift ? k + kShift : k - kShift)] ^ (y >> 1) ^
            ((y & 1) ? kMatrix : 0);
    }
    twisted = end;
}

}  // namespace lexora
