/*
 * Sets the swing's speed once at start, then places and shows one shared effect node at either
 * side on demand. The show and hide methods are registered as operations, so they can be called by
 * name.
 */
#include "hazards/MolotEvents.h"

#include "platform/anim/Animator.h"
#include "platform/data/TypeBuilder.h"
#include "platform/scene/Node.h"

using namespace platform;

SR_REFLECT(MolotEvents) {
    t.Field("speed", &MolotEvents::speed)
        .Field("fx", &MolotEvents::fx)
        .Field("ani", &MolotEvents::ani)
        .Field("molotAnimator", &MolotEvents::molotAnimator)
        .Operation("EnableRightFx", &MolotEvents::EnableRightFx)
        .Operation("EnableLeftFx", &MolotEvents::EnableLeftFx)
        .Operation("DesableFx", &MolotEvents::DesableFx);
}

namespace {

constexpr float kStrikeX = 3.1f;
constexpr float kStrikeY = 0.1f;

} // namespace

void MolotEvents::Start() {
    if (Animator* a = molotAnimator.Get())
        a->speed = speed;
}

void MolotEvents::EnableRightFx() {
    ShowFx(kStrikeX);
}

void MolotEvents::EnableLeftFx() {
    ShowFx(-kStrikeX);
}

void MolotEvents::ShowFx(float x) {
    Node* effect = fx.Get();
    if (!effect)
        return;
    // Both sides share the node, so it is moved before it is activated; otherwise it would appear
    // at the last strike's spot.
    effect->GetTransform().SetLocalPosition({x, kStrikeY, 0});
    if (Animator* a = ani.Get())
        a->Play("hit_fx");
    effect->SetActive(true);
}

void MolotEvents::DesableFx() {
    if (Node* effect = fx.Get())
        effect->SetActive(false);
}
