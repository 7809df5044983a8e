#pragma once
#include "hazards/Anim.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

// A figure beside the doll: plays one idle animation, set or picked at random.
class SuuidMan : public platform::Component {
public:
    Anim AnimationList = Anim::Look;
    platform::Handle<platform::Animator> animator;
    bool randomAnimations = false;

    void Start() override;

    // The member's name, which is also its animator state's.
    static const char* StateName(Anim anim);
};
