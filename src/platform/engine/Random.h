#pragma once
#include <cstdint>

namespace platform {

// The engine's one random source (PCG32), seedable so that runs repeat.
class Random {
public:
    // Restarts the sequence of the current engine's source.
    static void Seed(uint64_t seed);
    // Uniform float in [min, max], both bounds included.
    static float Range(float min, float max);
    // Uniform int in [min, max), upper bound excluded; min when max <= min.
    static int Range(int min, int max);

    explicit Random(uint64_t seed = 0) { Reseed(seed); }
    void Reseed(uint64_t seed);
    uint32_t NextUint();
    float NextFloat(float min, float max);
    int NextInt(int min, int max);

private:
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

} // namespace platform
