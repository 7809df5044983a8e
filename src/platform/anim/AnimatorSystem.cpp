#include "platform/anim/AnimatorSystem.h"

#include "platform/anim/Animator.h"

namespace platform {

void AnimatorSystem::Add(Animator& animator) {
    animators_.Add(animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    animators_.Remove(animator);
}

void AnimatorSystem::Animate(float dt) {
    animators_.ForEach([dt](Animator& animator) { animator.Advance(dt); });
}

} // namespace platform
