/*
 * Draws uniform integers and reals from one shared Mersenne Twister, created with a fixed seed on
 * first use, so the same seed and the same sequence of calls repeat the same values.
 */
#include "platform/engine/Random.h"

#include <cmath>

namespace platform {

std::mt19937& Random::Generator() {
    static std::mt19937 gen(12345u);
    return gen;
}

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution is closed at both ends, hence the minus one: Range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw on a closed grid so that both ends can come out.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> d(0, kSteps);
    double t = static_cast<double>(d(Generator())) / kSteps;
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * t);
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace platform
