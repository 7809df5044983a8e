/*
 * Evaluates keyframed floats and converts them to and from JSON. The constructor puts the keys in
 * time order, and Evaluate's binary search relies on that order. No method alters the keys
 * afterwards, so an edited curve has to be built anew. Reading decodes into a local list and
 * assigns the result last, which leaves the target untouched when there is an error.
 */
#include "platform/anim/AnimationCurve.h"

#include "platform/data/ObjectReader.h"

#include <algorithm>
#include <cmath>

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // A stable sort keeps keys of equal time in the order given, so two keys at one time make a
    // jump: between other keys, the later one supplies the value at that instant.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // With both tangents equal to the slope the cubic reduces to a line: (0, 0) to (2, 10) has
    // slope 5 and reads 5 at time 1. Equal times get slope 0 instead of a division by zero.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty())
        return 0.0f;
    // NaN reads as the start: no key would be found after it.
    if (!(time > keys_.front().time))
        return keys_.front().value;
    if (time >= keys_.back().time)
        return keys_.back().value;
    // The two early returns above leave a time strictly inside the key range, so this finds
    // neither the first key nor the end, and both neighbours exist.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0.0f)
        return k1.value;
    // An infinite tangent makes a step: the value holds until the next key.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent))
        return k0.value;
    float t = (time - k0.time) / dt;
    float t2 = t * t;
    float t3 = t2 * t;
    // Hermite weights: at t = 0 only h00 is 1, at t = 1 only h01 is. Tangents are slopes per unit
    // of time, so they are multiplied by dt to fit the 0 to 1 range of t.
    float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    float h10 = t3 - 2.0f * t2 + t;
    float h01 = -2.0f * t3 + 3.0f * t2;
    float h11 = t3 - t2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

void FieldTraits<AnimationCurve>::Read(const nlohmann::json& j, AnimationCurve& out, ReadContext& ctx) {
    if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array())
        return ctx.Error("expected " + Expected());
    ObjectReader::CheckMembers(j, ctx, {"keys"});
    std::vector<Keyframe> keys;
    PointerScope at(ctx, "keys");
    const auto& list = j["keys"];
    for (size_t i = 0; i < list.size(); ++i) {
        PointerScope item(ctx, i);
        const auto& k = list[i];
        float v[4] = {0, 0, 0, 0};
        bool numbers = k.is_array() && k.size() >= 2 && k.size() <= 4;
        for (size_t n = 0; numbers && n < k.size(); ++n)
            numbers = FieldTraits<float>::Decode(k[n], v[n]);
        if (!numbers)
            return ctx.Error("expected [time, value] or [time, value, inTangent, outTangent], numbers within "
                             "the range of a float");
        // Three numbers are accepted too, the third serving as both tangents: [1, 5, 2] enters and
        // leaves with slope 2.
        Keyframe key{v[0], v[1], v[2], k.size() == 4 ? v[3] : v[2]};
        // Equal times pass, which permits jumps. Keys out of order are an error here, although the
        // constructor could sort them.
        if (!keys.empty() && key.time < keys.back().time)
            return ctx.Error("keys must be in time order");
        keys.push_back(key);
    }
    out = AnimationCurve(std::move(keys));
}

nlohmann::json FieldTraits<AnimationCurve>::Write(const AnimationCurve& curve) {
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : curve.Keys())
        keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return {{"keys", keys}};
}

} // namespace platform
