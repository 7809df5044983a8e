#pragma once
#include "platform/data/FieldTraits.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace platform {

// One key of an animation curve: a value at a time, with the slopes on either side.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A float over time: keyframes in time order joined by cubic Hermite segments.
// Before the first key it holds the first value, after the last the last one.
// All arithmetic is in single precision.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    const std::vector<Keyframe>& Keys() const { return keys_; }
    size_t Length() const { return keys_.size(); }
    // The curve's value at a time; 0 for a curve without keys.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

// Curves in data files: {"keys": [[time, value, inTangent, outTangent], ...]},
// tangents optional (0).
template <> struct FieldTraits<AnimationCurve> {
    static std::string Expected() {
        return "an object {\"keys\": [[time, value, inTangent, outTangent], ...]} with keys in time order";
    }
    static void Read(const nlohmann::json& j, AnimationCurve& out, ReadContext& ctx);
    static nlohmann::json Write(const AnimationCurve& curve);
};

} // namespace platform
