#include "platform/anim/AnimatorSystem.h"

#include "platform/anim/Animator.h"

namespace platform {

void AnimatorSystem::Add(Animator& animator) {
    animators_.Add(animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    animators_.Remove(animator);
}

// An animator made during this frame's logic poses nothing before its Start, so that the scripts beside it
// have their Start first (one may turn it off, as a ragdoll does).
void AnimatorSystem::Animate(float dt) {
    animators_.ForEach([dt](Animator& animator) {
        if (animator.Started())
            animator.Advance(dt);
    });
}

} // namespace platform
