/*
 * Watches a trigger volume and sends the hand into its catching state when a collider on the layer
 * "Bot" enters at the right moment.
 */
#include "hand/CheckPoint.h"

#include "hand/Hand.h"
#include "platform/anim/Animator.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/scene/LayerTable.h"
#include "platform/scene/Node.h"

using namespace platform;

SR_REFLECT(CheckPoint) {
    t.Field("haggyAnimator", &CheckPoint::haggyAnimator).Field("active", &CheckPoint::active);
}

void CheckPoint::OnTriggerEnter(Collider& other) {
    Hand* hand = Hand::instance.Get();
    if (!hand || other.GetNode().Layer() != LayerTable::NameToLayer("Bot"))
        return;
    // FastCatching changes the state unconditionally, so this test keeps it from interrupting a
    // carry or a finished level.
    if (hand->state == HandState::prevCatching || hand->state == HandState::stop)
        hand->FastCatching(0);
}
