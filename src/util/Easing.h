#pragma once
#include <map>

// Easing curves over a normalised time k (0..1), in single precision. They are
// not clamped; the value tween clamps their result. A curve the engine's tweens
// also have is the engine's (platform::Evaluate), so the two cannot drift apart.
class Easing {
public:
    // The curve selector; Linear is -1, the value of the tween forms without an easing.
    enum class Type {
        Linear = -1,
        QuadraticIn = 0,
        QuadraticOut = 1,
        QuadraticInOut = 2,
        CubicIn = 3,
        CubicOut = 4,
        CubicInOut = 5,
        QuarticIn = 6,
        QuarticOut = 7,
        QuarticInOut = 8,
        SinusoidalIn = 9,
        SinusoidalOut = 10,
        SinusoidalInOut = 11,
        ExponentialIn = 12,
        ExponentialOut = 13,
        ExponentialInOut = 14,
        CircularIn = 15,
        CircularOut = 16,
        CircularInOut = 17,
        ElasticIn = 18,
        ElasticOut = 19,
        ElasticInOut = 20,
        BackIn = 21,
        BackOut = 22,
        BackInOut = 23,
        BounceIn = 24,
        BounceOut = 25,
        BounceInOut = 26,
    };
    using Function = float (*)(float);

    static float Linear(float k);

    struct Quadratic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Cubic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Quartic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Quintic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Sinusoidal {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Exponential {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Circular {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Elastic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Back {
        static constexpr float s = 1.70158f;
        static constexpr float s2 = 2.5949095f; // s x 1.525
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Bounce {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };

    // Every member of Type to its curve; filled on first use, never changed.
    static const std::map<Type, Function>& interpolation();
};
