#include "platform/anim/AnimatorSystem.h"

#include "platform/anim/Animator.h"

#include <algorithm>

namespace platform {

void AnimatorSystem::Add(Animator& animator) {
    animators_.push_back(Handle<Animator>(&animator));
}

void AnimatorSystem::Remove(Animator& animator) {
    std::erase_if(animators_, [&](const Handle<Animator>& h) { return h.Id() == animator.Id(); });
}

void AnimatorSystem::Animate(float dt) {
    std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; });
    // Events may enable or disable animators: walk a copy.
    std::vector<Handle<Animator>> animators = animators_;
    for (const Handle<Animator>& h : animators)
        if (Animator* animator = h.Get(); animator && animator->IsActiveAndEnabled())
            animator->Advance(dt);
}

} // namespace platform
