#pragma once
#include "platform/scene/Component.h"

// On the colliders that stand for the hand: a hazard's contact hurts the
// hand, a star's is collected while the hand carries the child back.
class HandTrigger : public platform::Component {
public:
    void OnTriggerEnter(platform::Collider& other) override;
};
