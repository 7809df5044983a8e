#include "scenekit/MoveController.h"

#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Time.h"
#include "platform/scene/Node.h"
#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>
#include <string>

using namespace platform;

SR_REFLECT(MoveController) {
    t.Field("positions", &MoveController::positions)
        .Field("speed", &MoveController::speed)
        .Field("isEndStop", &MoveController::isEndStop)
        .Field("curIndex", &MoveController::curIndex)
        .Field("isForward", &MoveController::isForward)
        .Field("IsActivate", &MoveController::IsActivate)
        .Field("IsLook", &MoveController::IsLook);
}

namespace {

constexpr float kReachedDistance = 0.01f;

glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    glm::vec3 delta = to - from;
    float distance = glm::length(delta);
    if (distance <= maxStep || distance == 0)
        return to;
    return from + delta / distance * maxStep;
}

} // namespace

void MoveController::SetActionOnComplete(std::function<void()> action) {
    onComplete = std::move(action);
}

void MoveController::Update() {
    if (!IsActivate || positions.size() < 2)
        return;
    const Node* waypoint = Target();
    if (!waypoint)
        return;
    glm::vec3 target = waypoint->GetTransform().Position();
    Transform& transform = GetTransform();
    // Standing on the waypoint gives no direction to face: the rotation stays.
    if (IsLook && glm::length(target - transform.Position()) > 1e-6f)
        transform.SetRotation(Transform::LookRotation(target - transform.Position()));
    transform.SetPosition(MoveTowards(transform.Position(), target, speed * Time::DeltaTime()));
    if (glm::distance(transform.Position(), target) < kReachedDistance)
        ReachWaypoint();
}

// A missing waypoint or an index from data outside the list would stop the
// walk at a crash; it stops the node instead, with one warning.
const Node* MoveController::Target() {
    const Node* node =
        curIndex >= 0 && curIndex < int(positions.size()) ? positions[size_t(curIndex)].Get() : nullptr;
    if (!node && !warned_) {
        Log::Warning("MoveController on '" + GetNode().Name() + "': waypoint " + std::to_string(curIndex) +
                     " is missing; the node stays where it is");
        warned_ = true;
    }
    return node;
}

void MoveController::ReachWaypoint() {
    const int count = int(positions.size());
    if (isForward) {
        if (++curIndex < count)
            return;
        curIndex = count - 2;
        isForward = false;
    } else {
        if (--curIndex >= 0)
            return;
        curIndex = 1;
        isForward = true;
    }
    if (isEndStop)
        EndRun();
}

void MoveController::EndRun() {
    IsActivate = false;
    // A copy, so that an action that stores a new one does not end itself mid-call.
    if (std::function<void()> action = onComplete)
        action();
}
