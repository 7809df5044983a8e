/*
 * Answers a trigger contact by crossfading the animator to "Up", with a springy stretch and a
 * haptic tap. The first accepted contact sets active, which nothing in this class clears, so later
 * ones are turned away.
 */
#include "hazards/HaggyWaggy.h"

#include "platform/anim/Animator.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/scene/LayerTable.h"
#include "platform/scene/Node.h"
#include "platform/services/Services.h"
#include "platform/tween/Tweens.h"

using namespace platform;

SR_REFLECT(HaggyWaggy) {
    t.Field("active", &HaggyWaggy::active).Field("haggyAnimator", &HaggyWaggy::haggyAnimator);
}

void HaggyWaggy::OnTriggerEnter(Collider& other) {
    Animator* animator = haggyAnimator.Get();
    if (other.GetNode().Layer() != LayerTable::NameToLayer("Bot") || !animator || active)
        return;
    animator->CrossFade("Up", 0.1f, 0);
    Node& body = animator->GetNode();
    // Squashed to 0.7 first so that the OutBack tween has height to regain; it overshoots 1 and
    // settles there.
    body.GetTransform().SetLocalScale({1, 0.7f, 1});
    Tweens::ScaleAxis(body, 1, 1, 0.3f).SetEase(Ease::OutBack);
    active = true;
    Services::Get().haptics.MediumImpact();
}
