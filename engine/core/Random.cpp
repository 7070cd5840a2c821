// Process-wide uniform random source.
#include "engine/core/Random.h"

namespace engine {

// Seed and both draws share one function-local generator, so seeding fixes the order of later
// integers and floats alike.
std::mt19937& Random::Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    // Range(3, 4) returns 3 here without advancing the generator.
    if (maxExclusive - 1 <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Generator());
}

float Random::Value() {
    std::uniform_real_distribution<float> dist(0.0f, 1.0f);
    float v = dist(Generator());
    // Float rounding in a library can yield exactly 1.
    return v < 1.0f ? v : 0.0f;
}

}  // namespace engine
