/*
 * Links a component to its node's scene tree, to the routine runner and to its reflected type.
 * Routines and delayed calls go to the runner that is reached through the node and its tree, so
 * outside a tree there is nothing to start or stop. Delayed calls come back by operation name
 * through the reflected type.
 */
#include "platform/scene/Component.h"

#include "platform/core/Log.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneTree.h"

#include <cassert>

namespace platform {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return node_->GetTransform();
}
Handle<Node> Component::NodeHandle() const {
    return Handle<Node>(node_);
}

// Outside a tree only the flag changes; inside one the tree is told after the flag is set.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (node_ && node_->Tree() && !IsDestroyed())
        node_->Tree()->OnEnabledChanged(*this);
}

// Reads live_, so the answer follows the OnEnable and OnDisable notifications rather than the
// enabled flag itself.
bool Component::IsActiveAndEnabled() const {
    return live_ && !IsDestroyed();
}

// The result is cached on first use. Don't call this from a base constructor: typeid would give
// the base type there, and that would stay cached.
const TypeInfo& Component::Type() const {
    if (!type_) {
        type_ = TypeRegistry::Instance().Find(std::type_index(typeid(*this)));
        assert(type_ && "component type is not reflected (SR_REFLECT)");
    }
    return *type_;
}

std::unique_ptr<Component> Component::Create(const TypeInfo& type) {
    return type.factory_ ? type.factory_() : nullptr;
}

RoutineRunner* Component::Routines() const {
    SceneTree* tree = node_ ? node_->Tree() : nullptr;
    return tree ? &tree->Routines() : nullptr;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    RoutineRunner* routines = Routines();
    // A runner exists only with a node, so the order of these tests guards node_. A refused
    // routine has run none of its body, since it starts suspended, and is freed with the
    // parameter.
    if (IsDestroyed() || !routines || !node_->ActiveInHierarchy()) {
        Log::Warning("Routine not started: '" + (node_ ? node_->Name() : std::string("?")) +
                     "' is inactive or destroyed");
        return {};
    }
    return routines->Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (RoutineRunner* routines = Routines())
        routines->Stop(handle);
}
void Component::StopAllRoutines() {
    if (RoutineRunner* routines = Routines())
        routines->StopAll(*this);
}

// Unlike StartRoutine, this accepts a component on an inactive node. The name is looked up when
// the delay ends, so an unknown one is logged then.
void Component::Invoke(const std::string& operation, float delay) {
    RoutineRunner* routines = Routines();
    if (IsDestroyed() || !routines)
        return;
    routines->Schedule(
        *this,
        [self = Handle<Component>(this), operation] {
            if (Component* c = self.Get())
                c->CallOperation(operation);
        },
        delay);
}

void Component::CancelInvoke() {
    if (RoutineRunner* routines = Routines())
        routines->CancelSchedules(*this);
}

void Component::CallOperation(const std::string& operation) {
    if (const Operation* op = Type().FindOperation(operation))
        op->Call(*this, {});
    else
        Log::Error("No operation '" + operation + "' on " + Type().Name());
}

} // namespace platform
