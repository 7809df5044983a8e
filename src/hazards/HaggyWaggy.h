#pragma once
#include "platform/core/Handle.h"
#include "platform/data/TypeBuilder.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

// The monster: it pops up once, the first time the child's colliders enter
// its trigger volume, and stays up for the rest of the level.
class HaggyWaggy : public platform::Component {
public:
    platform::Handle<platform::Animator> haggyAnimator;

    bool Popped() const { return active; }

    void OnTriggerEnter(platform::Collider& other) override;

private:
    template <class T> friend struct platform::Reflect;

    bool active = false;
};
