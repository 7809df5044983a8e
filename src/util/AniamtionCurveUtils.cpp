/*
 * Maps a 0 to 1 position onto the time span of a curve's keys and evaluates the curve there.
 */
#include "util/AniamtionCurveUtils.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <limits>

using namespace platform;

float AniamtionCurveUtils::EvaluateNormalizedTime(const AnimationCurve& curve, float normalizedTime) {
    const auto& keys = curve.Keys();
    if (keys.empty()) {
        Log::Error("Given curve has 0 keyframes!");
        // NaN compares unequal even to itself, so callers must test for it with std::isnan.
        return std::numeric_limits<float>::quiet_NaN();
    }
    float first = keys.front().time;
    if (keys.size() == 1) {
        // A one-key curve holds its value everywhere; that value is the answer.
        Log::Warning("Given curve has only 1 single keyframe!");
        return curve.Evaluate(first);
    }
    float last = keys.back().time;
    // With keys from 2 to 6, an input of 0.25 evaluates at time 3, and 1.5 is clamped to the last
    // key at 6.
    return curve.Evaluate(first + std::clamp(normalizedTime, 0.0f, 1.0f) * (last - first));
}
