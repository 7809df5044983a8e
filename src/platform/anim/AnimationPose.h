#pragma once
#include "platform/anim/PropertyBinding.h"

#include <vector>

namespace platform {

// The values an animator writes in one frame: the weighted samples of the
// playing states, so that a cross-fade blends linearly between two states.
// A property that only one of them drives blends with its rest value, the
// value it had when that state began.
class AnimationPose {
public:
    void Clear() { entries_.clear(); }
    // Adds one state's sample of a property with the state's weight (0..1).
    void Add(const PropertyBinding& binding, float rest, float sample, float weight);
    // Writes every property; the rotation channels of one node in one go.
    void Apply();
    bool Empty() const { return entries_.empty(); }

private:
    struct Entry {
        PropertyBinding binding;
        float base;
        float value;
        bool written;
    };
    void ApplyRotation(size_t first);

    std::vector<Entry> entries_;
};

} // namespace platform
