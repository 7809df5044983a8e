/*
 * Passes trigger contacts to the Hand held in Hand::instance: a Danger contact calls Damage in
 * every state, while a star is taken only in backMove, where it is removed, announced and paid as
 * one coin.
 */
#include "hand/HandTrigger.h"

#include "flow/GameManager.h"
#include "hand/Hand.h"
#include "hand/HandEvents.h"
#include "hand/Star.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/scene/LayerTable.h"
#include "platform/scene/Node.h"

using namespace platform;

SR_REFLECT(HandTrigger) {}

void HandTrigger::OnTriggerEnter(Collider& other) {
    Hand* hand = Hand::instance.Get();
    if (!hand)
        return;
    Node& node = other.GetNode();
    if (node.Layer() == LayerTable::NameToLayer("Danger")) {
        hand->Damage();
        return;
    }
    if (hand->state != HandState::backMove || node.Layer() != LayerTable::NameToLayer("Star"))
        return;
    // A star without its component is a content fault: nothing is paid for it.
    Star* star = node.GetComponent<Star>();
    if (!star)
        return;
    // The position is read first because DestroyStar removes the star's node.
    glm::vec3 at = star->GetTransform().Position();
    star->DestroyStar();
    HandEvents::OnStarPaid.Invoke(at, 1);
    if (GameManager* manager = GameManager::instance.Get())
        manager->AddStar(1);
}
