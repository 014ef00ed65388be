// The random generator of one board request. Every choice the generator makes is a uniform draw
// from [0, n), so one seed repeats a whole board.
//
// The draws are those of the standard 64-bit Mersenne Twister with the nearly divisionless
// downscaling of a uniform integer distribution, written out here so that a board request does
// not pay for the engine's whole state up front: seeding and the twist run a word at a time, as
// far as the draws so far need. A board takes a few hundred draws; a full state is 312 words
// seeded and 312 twisted before the first one.
#pragma once

#include <array>
#include <cstdint>

namespace lexora {

class BoardRandom {
  public:
    // A seed of 0 takes one from the clock.
    explicit BoardRandom(std::uint64_t seed);

    // A uniformly distributed integer in [0, n); n must be positive.
    int Range(int n);

    // The engine's next 64-bit output.
    std::uint64_t Next();

  private:
    static constexpr int kWords = 312;
    static constexpr int kShift = 156;

    std::array<std::uint64_t, kWords> state;
    int seeded = 1;    // words of the first generation seeded so far
    int position = 0;  // the next word to twist and hand out
};

}  // namespace lexora
