#pragma once
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/routine/Routine.h"

#include <memory>
#include <string>

namespace platform {

class Collider;
class Node;
class Transform;
class RoutineRunner;
class TypeInfo;

// Base of the game's and the engine's components. The engine calls the
// notifications in the frame order of docs/architecture.md; a component
// overrides those it needs.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;
    // Makes a component of a reflected type with its declared defaults; empty for types without components.
    static std::unique_ptr<Component> Create(const TypeInfo& type);

    Node& GetNode() const { return *node_; }
    Transform& GetTransform() const;
    Handle<Node> NodeHandle() const;

    // A disabled component gets no frame notifications; OnDisable/OnEnable follow the flag.
    bool Enabled() const { return enabled_; }
    // Its Start has run: it takes part in frames from then on.
    bool Started() const { return started_; }
    void SetEnabled(bool enabled);
    // Enabled, on a node active in the hierarchy, inside a scene, not destroyed.
    bool IsActiveAndEnabled() const;

    // The reflected type of this component (registered with SR_REFLECT).
    const TypeInfo& Type() const;

    // Starts a waiting routine owned by this component; it runs at once to its
    // first wait and dies with this component or the deactivation of its node.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Runs the named operation of this component after a delay (game time);
    // it dies with the component.
    void Invoke(const std::string& operation, float delay);
    void CancelInvoke();

    // Notifications, in the order of a frame (see docs/architecture.md).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class SceneTree;
    // The runner of the tree the component is in; nullptr outside a tree.
    RoutineRunner* Routines() const;
    // Runs a reflected operation by name, reporting an unknown name.
    void CallOperation(const std::string& operation);
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    // OnEnable ran and OnDisable has not yet: the state notifications follow.
    bool live_ = false;
    mutable const TypeInfo* type_ = nullptr;
};

} // namespace platform
