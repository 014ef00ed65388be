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

void BoardRandom::SeedUpTo(int end) {
    for (end = std::min(end, kWords); seeded < end; ++seeded) {
        const std::uint64_t previous = state[static_cast<unsigned>(seeded - 1)];
        state[static_cast<unsigned>(seeded)] =
            6364136223846793005ull * (previous ^ (previous >> 62)) +
            static_cast<std::uint64_t>(seeded);
    }
}

}  // namespace lexora
