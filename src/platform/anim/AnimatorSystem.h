#pragma once
#include "platform/core/EngineSystem.h"
#include "platform/scene/ComponentList.h"

namespace platform {

class Animator;

// Advances the enabled animators of the engine once a frame, after the
// tweens, in the order they were enabled. Animators join and leave it
// themselves as they are enabled and disabled.
class AnimatorSystem final : public EngineSystem {
public:
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Animate(float dt) override;

private:
    ComponentList<Animator> animators_;
};

} // namespace platform
