// The random generator of one board request. Every choice the generator makes is a uniform draw
// from [0, n), so one seed repeats a whole board.
#pragma once

#include <cstdint>
#include <random>

namespace lexora {

class BoardRandom {
  public:
    // A seed of 0 takes one from the clock.
    explicit BoardRandom(std::uint64_t seed);

    // A uniformly distributed integer in [0, n); n must be positive.
    int Range(int n);

  private:
    std::mt19937_64 engine;
};

}  // namespace lexora
