/*
 * Generates the random numbers and offers static shortcuts to the current engine's source. The
 * same seed and the same order of calls repeat the same values, so an added draw shifts all later
 * ones.
 */
#include "platform/engine/Random.h"

#include "platform/engine/Engine.h"

namespace platform {

void Random::Reseed(uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the generator to reach its full period.
    increment_ = (seed << 1u) | 1u;
    NextUint();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    NextUint();
}

uint32_t Random::NextUint() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    auto xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    auto rot = uint32_t(old >> 59u);
    // The mask keeps the left shift below 32 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

float Random::NextFloat(float min, float max) {
    // 24 bits spread over [0, 1] inclusive: both bounds can come out.
    constexpr uint32_t kMax = (1u << 24) - 1;
    float unit = float(NextUint() >> 8) / float(kMax);
    return min + (max - min) * unit;
}

int Random::NextInt(int min, int max) {
    if (max <= min)
        return min;
    auto span = uint32_t(int64_t(max) - int64_t(min));
    // Rejection keeps every value equally likely.
    uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    uint32_t r;
    do {
        r = NextUint();
    } while (r >= limit);
    return int(int64_t(min) + int64_t(r % span));
}

void Random::Seed(uint64_t seed) {
    Engine::Current().Rng().Reseed(seed);
}
float Random::Range(float min, float max) {
    return Engine::Current().Rng().NextFloat(min, max);
}
int Random::Range(int min, int max) {
    return Engine::Current().Rng().NextInt(min, max);
}

} // namespace platform
