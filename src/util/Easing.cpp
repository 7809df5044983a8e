/*
 * Computes easing values as pure functions of k, either through the engine's Evaluate or by a
 * formula written out here. The InOut formulas double k and switch branch at the midpoint, where
 * both halves give 0.5. interpolation() maps a Type to its function, so a caller can pick a curve
 * at run time.
 */
#include "util/Easing.h"

#include "platform/engine/Ease.h"

#include <cmath>

using platform::Ease;
using platform::Evaluate;

namespace {
constexpr float kPi = 3.1415927f;
// Elastic curves: amplitude 1, period 0.4, phase shift 0.1.
constexpr float kPeriod = 0.4f;
constexpr float kShift = 0.1f;

float Pow2(float x) {
    return std::pow(2.0f, x);
}
} // namespace

float Easing::Linear(float k) {
    return Evaluate(Ease::Linear, k);
}

float Easing::Quadratic::In(float k) {
    return Evaluate(Ease::InFlash, k);
}
float Easing::Quadratic::Out(float k) {
    return Evaluate(Ease::OutQuad, k);
}
float Easing::Quadratic::InOut(float k) {
    // At k = 0.25, j is 0.5 and the result 0.125; at k = 0.75, j is 1.5 and the result 0.875, the
    // mirror image.
    float j = 2.0f * k;
    if (j < 1.0f)
        return 0.5f * j * j;
    return -0.5f * ((j - 1.0f) * (j - 3.0f) - 1.0f);
}

float Easing::Cubic::In(float k) {
    return Evaluate(Ease::InCubic, k);
}
float Easing::Cubic::Out(float k) {
    return Evaluate(Ease::OutCubic, k);
}
float Easing::Cubic::InOut(float k) {
    return Evaluate(Ease::InOutCubic, k);
}

float Easing::Quartic::In(float k) {
    return k * k * k * k;
}
float Easing::Quartic::Out(float k) {
    // i runs from -1 to 0 and its fourth power is positive, so it is subtracted from 1: k = 0.5
    // gives 0.9375. The fifth power in Quintic::Out keeps the minus sign and is added instead.
    float i = k - 1.0f;
    return 1.0f - i * i * i * i;
}
float Easing::Quartic::InOut(float k) {
    float j = 2.0f * k;
    if (j < 1.0f)
        return 0.5f * j * j * j * j;
    float i = j - 2.0f;
    return -0.5f * (i * i * i * i - 2.0f);
}

float Easing::Quintic::In(float k) {
    return k * k * k * k * k;
}
float Easing::Quintic::Out(float k) {
    float i = k - 1.0f;
    return i * i * i * i * i + 1.0f;
}
float Easing::Quintic::InOut(float k) {
    float j = 2.0f * k;
    if (j < 1.0f)
        return 0.5f * j * j * j * j * j;
    float i = j - 2.0f;
    return 0.5f * (i * i * i * i * i + 2.0f);
}

float Easing::Sinusoidal::In(float k) {
    return 1.0f - std::cos(k * kPi / 2.0f);
}
float Easing::Sinusoidal::Out(float k) {
    return std::sin(k * kPi / 2.0f);
}
float Easing::Sinusoidal::InOut(float k) {
    return 0.5f * (1.0f - std::cos(kPi * k));
}

float Easing::Exponential::In(float k) {
    // The power alone would give 2^-10, about 0.001, at k = 0, so the start is pinned to exactly
    // 0. Out has the same gap at its end, and InOut at both ends.
    return k == 0.0f ? 0.0f : Pow2(10.0f * (k - 1.0f));
}
float Easing::Exponential::Out(float k) {
    return k == 1.0f ? 1.0f : 1.0f - Pow2(-10.0f * k);
}
float Easing::Exponential::InOut(float k) {
    if (k == 0.0f)
        return 0.0f;
    if (k == 1.0f)
        return 1.0f;
    float j = 2.0f * k;
    if (j < 1.0f)
        return 0.5f * Pow2(10.0f * (j - 1.0f));
    return 0.5f * (2.0f - Pow2(-10.0f * (j - 1.0f)));
}

float Easing::Circular::In(float k) {
    // k = 0.6 gives 0.2. Above k = 1 the root's argument turns negative and the result is NaN, so
    // k must stay in range here.
    return 1.0f - std::sqrt(1.0f - k * k);
}
float Easing::Circular::Out(float k) {
    float i = k - 1.0f;
    return std::sqrt(1.0f - i * i);
}
float Easing::Circular::InOut(float k) {
    float j = 2.0f * k;
    if (j < 1.0f)
        return -0.5f * (std::sqrt(1.0f - j * j) - 1.0f);
    float i = j - 2.0f;
    return 0.5f * (std::sqrt(1.0f - i * i) + 1.0f);
}

float Easing::Elastic::In(float k) {
    if (k == 0.0f)
        return 0.0f;
    if (k == 1.0f)
        return 1.0f;
    // The 1.1 is 1 + kShift, which puts the sine at -1 when k is 1, so the wave arrives at 1. At k
    // = 0 the formula would leave about -0.001, hence the early return.
    return -Pow2(10.0f * (k - 1.0f)) * std::sin((k - 1.1f) * 2.0f * kPi / kPeriod);
}
float Easing::Elastic::Out(float k) {
    if (k == 0.0f)
        return 0.0f;
    if (k == 1.0f)
        return 1.0f;
    return Pow2(-10.0f * k) * std::sin((k - kShift) * 2.0f * kPi / kPeriod) + 1.0f;
}
float Easing::Elastic::InOut(float k) {
    // This form has no special cases at 0 and 1.
    float i = 2.0f * k - 1.0f;
    // The ends miss slightly: about -0.0005 at k = 0 and 1.0005 at k = 1. The branch below
    // switches at i = 0, which is k = 0.5.
    float wave = std::sin((i - kShift) * 2.0f * kPi / kPeriod);
    if (i + 1.0f < 1.0f)
        return -0.5f * Pow2(10.0f * i) * wave;
    return 0.5f * Pow2(-10.0f * i) * wave + 1.0f;
}

float Easing::Back::In(float k) {
    // The result dips below 0 before it rises: k = 0.5 gives about -0.088. A larger s deepens the
    // dip.
    return k * k * ((s + 1.0f) * k - s);
}
float Easing::Back::Out(float k) {
    return Evaluate(Ease::OutBack, k);
}
float Easing::Back::InOut(float k) {
    float j = 2.0f * k;
    if (j < 1.0f)
        return 0.5f * (j * j * ((s2 + 1.0f) * j - s2));
    float i = j - 2.0f;
    return 0.5f * (i * i * ((s2 + 1.0f) * i + s2) + 2.0f);
}

float Easing::Bounce::In(float k) {
    // Out played backwards and upside down, so a change to Out changes this curve and InOut too.
    return 1.0f - Out(1.0f - k);
}
float Easing::Bounce::Out(float k) {
    // Four parabolas with the same steepness, 7.5625 = 2.75 squared, each reaching 1 where the
    // next begins. The added constants are the low points of the bounces: at k = 2 / 2.75 the
    // second piece gives 0.25 + 0.75 = 1, and the third starts from 1 again. Changing one constant
    // alone would make the curve jump.
    if (k < 1.0f / 2.75f)
        return 7.5625f * k * k;
    if (k < 2.0f / 2.75f) {
        float i = k - 1.5f / 2.75f;
        return 7.5625f * i * i + 0.75f;
    }
    if (k < 2.5f / 2.75f) {
        float i = k - 2.25f / 2.75f;
        return 7.5625f * i * i + 0.9375f;
    }
    float i = k - 2.625f / 2.75f;
    return 7.5625f * i * i + 0.984375f;
}
float Easing::Bounce::InOut(float k) {
    // The first half is In at double speed and half height, the second is Out raised by 0.5.
    if (k < 0.5f)
        return 0.5f * (1.0f - Out(1.0f - 2.0f * k));
    return 0.5f * Out(2.0f * k - 1.0f) + 0.5f;
}

const std::map<Easing::Type, Easing::Function>& Easing::interpolation() {
    // Built once, on the first call, and thread-safe by the rules for local statics; the returned
    // reference stays valid until the program's static objects are destroyed. The map is const, so
    // look up with find or at, as operator[] will not compile.
    static const std::map<Type, Function> table = {
        {Type::Linear, &Easing::Linear},
        {Type::QuadraticIn, &Quadratic::In},
        {Type::QuadraticOut, &Quadratic::Out},
        {Type::QuadraticInOut, &Quadratic::InOut},
        {Type::CubicIn, &Cubic::In},
        {Type::CubicOut, &Cubic::Out},
        {Type::CubicInOut, &Cubic::InOut},
        {Type::QuarticIn, &Quartic::In},
        {Type::QuarticOut, &Quartic::Out},
        {Type::QuarticInOut, &Quartic::InOut},
        {Type::SinusoidalIn, &Sinusoidal::In},
        {Type::SinusoidalOut, &Sinusoidal::Out},
        {Type::SinusoidalInOut, &Sinusoidal::InOut},
        {Type::ExponentialIn, &Exponential::In},
        {Type::ExponentialOut, &Exponential::Out},
        {Type::ExponentialInOut, &Exponential::InOut},
        {Type::CircularIn, &Circular::In},
        {Type::CircularOut, &Circular::Out},
        {Type::CircularInOut, &Circular::InOut},
        {Type::ElasticIn, &Elastic::In},
        {Type::ElasticOut, &Elastic::Out},
        {Type::ElasticInOut, &Elastic::InOut},
        {Type::BackIn, &Back::In},
        {Type::BackOut, &Back::Out},
        {Type::BackInOut, &Back::InOut},
        {Type::BounceIn, &Bounce::In},
        {Type::BounceOut, &Bounce::Out},
        {Type::BounceInOut, &Bounce::InOut},
    };
    return table;
}
