#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

// The figure at the start of the track, cued by the camera rig when the run
// begins and at the win.
class Mummy : public platform::Component {
public:
    platform::Handle<platform::Animator> anumator;

    void PlayStart();
    void PlayFinal();
};
