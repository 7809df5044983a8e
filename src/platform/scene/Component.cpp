#include "platform/scene/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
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

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (node_ && node_->Tree() && !IsDestroyed())
        node_->Tree()->OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return live_ && !IsDestroyed();
}

const TypeInfo& Component::Type() const {
    if (!type_) {
        type_ = TypeRegistry::Instance().Find(std::type_index(typeid(*this)));
        assert(type_ && "component type is not reflected (SR_REFLECT)");
    }
    return *type_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (IsDestroyed() || !node_ || !node_->ActiveInHierarchy()) {
        Log::Warning("Routine not started: '" + (node_ ? node_->Name() : std::string("?")) +
                     "' is inactive or destroyed");
        return {};
    }
    return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::Current().Routines().Stop(handle);
}
void Component::StopAllRoutines() {
    Engine::Current().Routines().StopAll(*this);
}

void Component::Invoke(const std::string& operation, float delay) {
    if (!IsDestroyed())
        Engine::Current().Routines().Schedule(*this, operation, delay);
}

void Component::CancelInvoke() {
    Engine::Current().Routines().CancelSchedules(*this);
}

} // namespace platform
