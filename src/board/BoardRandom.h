// The random generator of one board request. Every choice the generator makes is a uniform draw
// from [0, n), so one seed repeats a whole board.
//
// The draws are those of the standard 64-bit Mersenne Twister with the nearly divisionless
// downscaling of a uniform integer distribution, written out here so that a board request does
// not pay for the engine's whole state up front: the first generation is seeded and twisted a
// few words at a time, as far as the draws so far need. A small board takes a hundred draws; a
// full state is 312 words seeded and 312 twisted before the first one.
#pragma once

#include <array>
#include <cstdint>

namespace lexora {

class BoardRandom {
  public:
    // A seed of 0 takes one from the clock.
    explicit BoardRandom(std::uint64_t seed);

    // A uniformly distributed integer in [0, n); n must be positive.
    int Range(int n) {
        // Multiply and keep the high word; redraw the few low words that would favour some
        // values.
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

    // The engine's next 64-bit output.
    std::uint64_t Next() {
        if (position == twisted) Twist();
        return output[static_cast<unsigned>(position++)];
    }

  private:
    __extension__ using Wide = unsigned __int128;

    static constexpr int kWords = 312;
    static constexpr int kShift = 156;
    static constexpr std::uint64_t kUpperMask = ~std::uint64_t{0} << 31;
    static constexpr std::uint64_t kLowerMask = ~kUpperMask;
    static constexpr std::uint64_t kMatrix = 0xB5026F5AA96619E9ull;

    // Twists the next words of the state: a few at a time while the first generation is still
    // being seeded, the whole state at once after that. The twisted words are tempered into
    // output there too, a run at a time, which the compiler does two words to an instruction.
    void Twist();

    std::array<std::uint64_t, kWords> state;
    std::array<std::uint64_t, kWords> output;
    int seeded = 1;    // words of the first generation seeded so far
    int twisted = 0;   // words of the current generation twisted so far
    int position = 0;  // the next word to hand out
};

}  // namespace lexora
