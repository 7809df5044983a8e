#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
class Node;
} // namespace platform

// The hammer: its swing runs at `speed`, and the swing's animation events
// show the hit effect where the head strikes, left or right.
class MolotEvents : public platform::Component {
public:
    float speed = 1;
    platform::Handle<platform::Node> fx;
    platform::Handle<platform::Animator> ani;
    platform::Handle<platform::Animator> molotAnimator;

    void Start() override;
    void EnableRightFx();
    void EnableLeftFx();
    void DesableFx();

private:
    void ShowFx(float x);
};
