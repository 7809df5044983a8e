#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Node.h"

#include <optional>
#include <string>

namespace platform {

class Component;
struct AnimationTrack;
struct Field;

// The parts of a node's transform that a track can drive, each per axis:
// local position, local Euler rotation in degrees, local scale.
enum class TransformChannel { None, Position, Rotation, Scale };

// Where one track of a clip writes: a transform channel of a node, or a float,
// a bool or one element of a vector field of a component. Holds its target
// weakly; a binding whose target is gone reads 0 and writes nothing.
class PropertyBinding {
public:
    // True when a track may drive this field (element -1 for the whole float
    // or bool, 0..N-1 for an element of an N-vector).
    static bool CanAnimate(const Field& field, int element);
    // The property of a track under the animator's node; nothing, with the
    // reason in `why`, when the node, component or field is not there.
    static std::optional<PropertyBinding> Resolve(Node& root, const AnimationTrack& track, std::string& why);

    bool Alive() const;
    // Both bindings write the same value of the same object.
    bool SameProperty(const PropertyBinding& other) const;
    float Read() const;
    // Bools take values above one half as true.
    void Write(float value) const;

    bool IsRotation() const { return channel_ == TransformChannel::Rotation; }
    // The node of a transform binding (nullptr when gone or for fields).
    Node* TargetNode() const { return node_.Get(); }
    // The axis of a transform channel, or the element of a vector field.
    int Axis() const { return axis_; }

private:
    float* FieldFloat() const;
    bool* FieldBool() const;

    Handle<Node> node_;
    Handle<Component> component_;
    const Field* field_ = nullptr;
    TransformChannel channel_ = TransformChannel::None;
    int axis_ = -1;
};

} // namespace platform
