// Process-wide uniform random source; tests seed it, the game never does.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // The shared generator, seeded from std::random_device on first use.
    static std::mt19937& Generator();
    // Makes every later draw repeatable (tests only).
    static void Seed(std::uint32_t seed);
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [0, 1).
    static float Value();
};

}  // namespace engine
