/*
 * Switches the child between a physics ragdoll and an animated runner. Attach and Detach set the
 * flags that the update methods act on: FixedUpdate drags the foot to the grip while isAttach
 * holds, and Update moves the root along the hand's spline while isEscape holds. Start registers
 * the child with Hand::instance, whose path also supplies the length for the running speed.
 */
#include "hand/Child.h"

#include "flow/GlobalEvents.h"
#include "flow/PublicParams.h"
#include "hand/Hand.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"

#include <algorithm>

using namespace platform;

SR_REFLECT(Child) {
    t.Field("foot", &Child::foot)
        .Field("head", &Child::head)
        .Field("pelvis", &Child::pelvis)
        .Field("speed", &Child::speed)
        .Field("meshRenderer", &Child::meshRenderer)
        .Field("animator", &Child::animator)
        .Field("rigidbodies", &Child::rigidbodies)
        .Field("isActive", &Child::isActive)
        .Field("handTarget", &Child::handTarget)
        .Field("isAttach", &Child::isAttach)
        .Field("isEscape", &Child::isEscape)
        .Field("distanceSpeed", &Child::distanceSpeed)
        .Field("pathPos", &Child::pathPos)
        .Operation("CheckPoint", &Child::CheckPoint)
        .Operation("UpdateSkin", &Child::UpdateSkin);
}

// The child in play (an active one) wears a skin as soon as it is granted.
void Child::Awake() {
    GlobalEvents::OnSkinChanged.AddListener(*this, [this] {
        if (GetNode().ActiveInHierarchy())
            UpdateSkin();
    });
}

void Child::Start() {
    // The list is rebuilt from the hierarchy and must be complete before ActivateRagdoll walks it.
    rigidbodies.clear();
    for (Rigidbody* body : GetNode().GetComponentsInChildren<Rigidbody>())
        rigidbodies.emplace_back(body);
    animator = GetNode().GetComponent<Animator>();
    ActivateRagdoll(true);
    if (Hand* hand = Hand::instance.Get())
        hand->child = this;
    UpdateSkin();
}

// Bodies and animator are switched in opposition, so that physics and animation don't both drive
// the bones.
void Child::ActivateRagdoll(bool isActivate) {
    isActive = isActivate;
    for (const Handle<Rigidbody>& body : rigidbodies)
        if (body)
            body->isKinematic = !isActivate;
    if (animator)
        animator->SetEnabled(!isActivate);
}

// A skin index outside the list comes only from a bad save file, a mesh that cannot be read from bad
// content (logged where it is named): the mesh shown stays.
void Child::UpdateSkin() {
    PublicParams* params = PublicParams::instance.Get();
    if (!params || !meshRenderer)
        return;
    int item = PublicParams::item;
    // Tested as a signed number, since -1 cast to size_t would become a huge index.
    if (item < 0 || item >= int(params->skinMeshes.size())) {
        Log::Warning("Child: no skin mesh at index " + std::to_string(item));
        return;
    }
    const std::shared_ptr<const Mesh>& mesh = params->skinMeshes[size_t(item)].Get();
    if (!mesh)
        return;
    if (mesh != meshRenderer->sharedMesh)
        Log::Info("Child: dressed in skin " + std::to_string(item) + " (" + mesh->AssetPath() + ")");
    meshRenderer->sharedMesh = mesh;
}

void Child::Attach(Node* target) {
    handTarget = target;
    isAttach = true;
    // After an escape the child is an animated runner and has to become a ragdoll again; clearing
    // isEscape stops RunAlongPath from moving the root against the hand. On the first catch it is
    // already a ragdoll.
    if (!isActive) {
        ActivateRagdoll(true);
        isEscape = false;
    }
}

void Child::Detach(float percent) {
    pathPos = percent;
    Transform& root = GetTransform();
    // Physics has carried the bones away from the root, so the root is brought to the pelvis
    // before the animator takes over. Only the pelvis's heading is used, which keeps its pitch out
    // of the runner's stance.
    if (pelvis) {
        root.SetPosition(pelvis->GetTransform().Position());
        root.SetEulerAngles({0, pelvis->GetTransform().EulerAngles().y, root.EulerAngles().z});
    }
    isAttach = false;
    ActivateRagdoll(false);
    isEscape = true;
    Hand* hand = Hand::instance.Get();
    SplineFollower* follower = hand ? hand->Follower() : nullptr;
    double length = follower ? follower->CalculateLength(0.0, 1.0) : 0.0;
    // Path share per second: speed 5 on a path of length 100 gives 0.05, or 20 s from end to end.
    // Without a measurable path it is 0.
    distanceSpeed = length > 0 ? float(1.0 / (length / speed)) : 0.0f;
}

void Child::Update() {
    if (Input::KeyPressed("r"))
        ActivateRagdoll(!isActive);
    if (isEscape)
        RunAlongPath();
}

void Child::RunAlongPath() {
    // Capped at 1, so the runner stops at the far end of the path.
    pathPos = std::min(1.0f, pathPos + distanceSpeed * Time::DeltaTime());
    Hand* hand = Hand::instance.Get();
    SplineComputer* path = hand ? hand->Computer() : nullptr;
    if (!path)
        return;
    Transform& root = GetTransform();
    root.SetPosition(path->EvaluatePositionExact(pathPos));
    root.SetRotation(Transform::LookRotation(path->EvaluateForwardExact(pathPos)));
}

void Child::FixedUpdate() {
    if (!isAttach || !handTarget)
        return;
    // The velocity that closes the whole gap in one physics step: 0.1 m in 0.02 s gives 5 m/s. The
    // foot thus keeps to the grip while the other bodies swing from it.
    if (foot)
        foot->SetVelocity((handTarget->GetTransform().Position() - foot->Position()) /
                          Time::FixedDeltaTime());
    // VelocityChange ignores mass, so the head gains the same speed along z in each step whatever
    // it weighs.
    if (head)
        head->AddForce({0, 0, 1}, ForceMode::VelocityChange);
}

void Child::CheckPoint() {
    if (!isEscape)
        return;
    // The bodies stay kinematic, so the child freezes in its pose instead of collapsing. isActive
    // stays false, which lets a later Attach turn the ragdoll on.
    isEscape = false;
    if (animator)
        animator->SetEnabled(false);
}
