#pragma once
#include "platform/core/Handle.h"
#include "platform/engine/EngineSystem.h"

#include <vector>

namespace platform {

class Animator;

// Advances the enabled animators of the engine once a frame, after the
// tweens, in the order they were enabled. Animators join and leave it
// themselves as they are enabled and disabled.
class AnimatorSystem final : public EngineSystem {
public:
    AnimatorSystem() : EngineSystem(SystemPhase::Animation) {}
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Animate(float dt) override;

private:
    std::vector<Handle<Animator>> animators_;
};

} // namespace platform
