/*
 * Turns an animation track into a target that is read and written as a single float. Resolve finds
 * the node, then keeps either that node for a transform channel or a component and its field; Read
 * and Write later branch on the channel in the same way. Targets are held as handles and looked up
 * again on each access, so a binding may outlive its object.
 */
#include "platform/anim/PropertyBinding.h"

#include "platform/anim/AnimationClip.h"
#include "platform/data/FieldTraits.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Node.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

namespace {

// Number of floats of a vector field, 0 for any other type.
int VectorSize(const Field& field) {
    // A field's type is told by the address of its codec, so this relies on CodecFor handing out
    // one object per type.
    if (field.codec == &CodecFor<glm::vec2>())
        return 2;
    if (field.codec == &CodecFor<glm::vec3>())
        return 3;
    if (field.codec == &CodecFor<glm::vec4>())
        return 4;
    return 0;
}

bool IsScalar(const Field& field) {
    return field.codec == &CodecFor<float>() || field.codec == &CodecFor<bool>();
}

glm::vec3 ChannelValue(const Transform& t, TransformChannel channel) {
    switch (channel) {
    case TransformChannel::Position:
        return t.LocalPosition();
    case TransformChannel::Rotation:
        return t.LocalEulerAngles();
    case TransformChannel::Scale:
        return t.LocalScale();
    case TransformChannel::None:
        break;
    }
    return {};
}

} // namespace

bool PropertyBinding::CanAnimate(const Field& field, int element) {
    // A float field has vector size 0, so it passes with -1 but not with element 0; a vec3 takes
    // 0, 1 and 2 but not -1.
    if (element == -1)
        return IsScalar(field);
    return element >= 0 && element < VectorSize(field);
}

std::optional<PropertyBinding> PropertyBinding::Resolve(Node& root, const AnimationTrack& track,
                                                        std::string& why) {
    Node* node = track.path.empty() ? &root : root.Find(track.path);
    if (!node) {
        why = "no node \"" + track.path + "\" under \"" + root.Name() + "\"";
        return std::nullopt;
    }
    PropertyBinding binding;
    binding.axis_ = track.axis;
    binding.channel_ = track.channel;
    if (track.channel != TransformChannel::None) {
        binding.node_ = node;
        return binding;
    }
    // Clips are checked against the registry when read, so the type and field exist.
    const TypeInfo* type = TypeRegistry::Instance().Find(track.component);
    // The first live match wins, derived types included, so a track does not reach a second
    // component of that type on the same node.
    for (const auto& c : node->Components())
        if (type && !c->IsDestroyed() && c->Type().IsA(*type)) {
            binding.component_ = c.get();
            binding.field_ = c->Type().FindField(track.field);
            return binding;
        }
    why = "no " + track.component + " on \"" + node->Name() + "\"";
    return std::nullopt;
}

bool PropertyBinding::Alive() const {
    // Resolve fills just one of the two handles, and the channel tells which one to ask.
    return channel_ != TransformChannel::None ? bool(node_) : bool(component_);
}

bool PropertyBinding::SameProperty(const PropertyBinding& other) const {
    // Ids are compared, not handles: two handles whose targets are gone both yield nullptr and
    // would count as equal even if they had named different objects.
    return node_.Id() == other.node_.Id() && component_.Id() == other.component_.Id() &&
           field_ == other.field_ && channel_ == other.channel_ && axis_ == other.axis_;
}

float* PropertyBinding::FieldFloat() const {
    Component* c = component_.Get();
    if (!c || field_->codec == &CodecFor<bool>())
        return nullptr;
    void* member = field_->access(*c);
    // A plain float has vector size 0 and takes the default branch, where axis_ is not used. For
    // vectors axis_ must lie in 0..N-1, the range CanAnimate accepts.
    switch (VectorSize(*field_)) {
    case 2:
        return &(*static_cast<glm::vec2*>(member))[axis_];
    case 3:
        return &(*static_cast<glm::vec3*>(member))[axis_];
    case 4:
        return &(*static_cast<glm::vec4*>(member))[axis_];
    default:
        return static_cast<float*>(member);
    }
}

bool* PropertyBinding::FieldBool() const {
    Component* c = component_.Get();
    return c && field_->codec == &CodecFor<bool>() ? static_cast<bool*>(field_->access(*c)) : nullptr;
}

float PropertyBinding::Read() const {
    if (channel_ != TransformChannel::None) {
        Node* node = node_.Get();
        return node ? ChannelValue(node->GetTransform(), channel_)[axis_] : 0.0f;
    }
    if (bool* b = FieldBool())
        return *b ? 1.0f : 0.0f;
    // FieldBool gives nullptr both for a float field and for a component that is gone; a second
    // nullptr here leaves only the latter, which reads as 0.
    float* f = FieldFloat();
    return f ? *f : 0.0f;
}

void PropertyBinding::Write(float value) const {
    if (channel_ == TransformChannel::None) {
        if (bool* b = FieldBool())
            *b = value > 0.5f;
        else if (float* f = FieldFloat())
            *f = value;
        return;
    }
    Node* node = node_.Get();
    if (!node)
        return;
    Transform& t = node->GetTransform();
    // The setters take a whole vector, so the other two axes are passed back as read: writing 5 to
    // axis 1 of the position (1, 2, 3) sets (1, 5, 3).
    glm::vec3 v = ChannelValue(t, channel_);
    v[axis_] = value;
    if (channel_ == TransformChannel::Position)
        t.SetLocalPosition(v);
    else if (channel_ == TransformChannel::Scale)
        t.SetLocalScale(v);
    else
        t.SetLocalEulerAngles(v);
}

} // namespace platform
