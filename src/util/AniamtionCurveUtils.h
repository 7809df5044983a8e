#pragma once
#include "platform/anim/AnimationCurve.h"

// Evaluation of animation curves over the span of their keyframes.
class AniamtionCurveUtils {
public:
    // The curve at first + clamp(t, 0, 1) x (last - first) of its key times;
    // NaN, with an error in the log, for a curve without keys.
    static float EvaluateNormalizedTime(const platform::AnimationCurve& curve, float normalizedTime);
};
