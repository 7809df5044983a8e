#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

// A volume across the track: the escaping child running through it while
// the hand has stopped or chases switches the hand to its fast chase.
class CheckPoint : public platform::Component {
public:
    platform::Handle<platform::Animator> haggyAnimator;
    bool active = false;

    void OnTriggerEnter(platform::Collider& other) override;
};
