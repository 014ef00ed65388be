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
    // the new generation, words above it still of the old one. Split where the partner word
    // switches from k + 156 to k - 156 and where the last word wraps to word 0, so each stretch is
    // a plain loop.
    std::uint64_t* const s = state.data();
    const auto twist = [s](int k, std::uint64_t next, std::uint64_t partner) {
        const std::uint64_t y = (s[k] & kUpperMask) | (next & kLowerMask);
        return partner ^ (y >> 1) ^ (kMatrix & (0 - (y & 1)));
    };
    int k = twisted;
    for (const int stop = std::min(end, kShift); k < stop; ++k)
        s[k] = twist(k, s[k + 1], s[k + kShift]);
    for (const int stop = std::min(end, kWords - 1); k < stop; ++k)
        s[k] = twist(k, s[k + 1], s[k - kShift]);
    if (k < end) {
        s[k] = twist(k, s[0], s[k - kShift]);
        ++k;
    }
    // The two arrays never overlap; saying so lets the compiler temper two words at a time.
    const std::uint64_t* __restrict const twistedWords = state.data();
    std::uint64_t* __restrict const out = output.data();
    for (int i = twisted; i < end; ++i) {
        std::uint64_t x = twistedWords[i];
        x ^= (x >> 29) & 0x5555555555555555ull;
        x ^= (x << 17) & 0x71D67FFFEDA60000ull;
        x ^= (x << 37) & 0xFFF7EEE000000000ull;
        x ^= x >> 43;
        out[i] = x;
    }
    twisted = end;
}

}  // namespace lexora
