// Random numbers for the game: integers in [min, max), floats in [min, max].
#pragma once

#include <cstdint>
#include <random>

namespace lexora {

class Random {
  public:
    explicit Random(uint32_t seed = std::random_device{}()) : engine(seed) {}
    void Seed(uint32_t seed) { engine.seed(seed); }
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine);
    }
    // A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(engine);
    }
    float Value() { return Range(0.0f, 1.0f); }

  private:
    std::mt19937 engine;
};

}  // namespace lexora
