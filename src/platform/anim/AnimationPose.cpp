#include "platform/anim/AnimationPose.h"

#include "platform/scene/Node.h"

namespace platform {

void AnimationPose::Add(const PropertyBinding& binding, float rest, float sample, float weight) {
    for (Entry& e : entries_)
        if (e.binding.SameProperty(binding)) {
            e.value += weight * (sample - e.base);
            return;
        }
    entries_.push_back({binding, rest, rest + weight * (sample - rest), false});
}

void AnimationPose::Apply() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].written)
            continue;
        if (entries_[i].binding.IsRotation())
            ApplyRotation(i);
        else
            entries_[i].binding.Write(entries_[i].value);
        entries_[i].written = true;
    }
}

// Euler angles go through a rotation, so setting them one axis at a time
// could re-express the others; the node gets all its animated axes at once.
void AnimationPose::ApplyRotation(size_t first) {
    Node* node = entries_[first].binding.TargetNode();
    if (!node)
        return;
    glm::vec3 euler = node->GetTransform().LocalEulerAngles();
    for (size_t j = first; j < entries_.size(); ++j)
        if (Entry& e = entries_[j]; e.binding.IsRotation() && e.binding.TargetNode() == node) {
            euler[e.binding.Axis()] = e.value;
            e.written = true;
        }
    node->GetTransform().SetLocalEulerAngles(euler);
}

} // namespace platform
