#pragma once
// The engine's random source: one seedable generator for the run.
// Integer ranges exclude the upper bound; real ranges include it.
#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // Uniform integer in [minInclusive, maxExclusive); returns min when max <= min.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform real in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform real in [0, 1].
    static float Value();
    static std::mt19937& Generator();
};

}  // namespace platform
