#include "board/BoardRandom.h"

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

BoardRandom::BoardRandom(std::uint64_t seed) : engine(seed != 0 ? seed : SeedFromClock()) {}

int BoardRandom::Range(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(engine);
}

}  // namespace lexora
