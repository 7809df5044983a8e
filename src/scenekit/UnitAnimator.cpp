/*
 * Passes named triggers and a speed value on to the Animator of its own node. Start finds that
 * Animator and may schedule the opening trigger; the named operations all go through SetTrigger,
 * which does nothing while the handle is empty.
 */
#include "scenekit/UnitAnimator.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Random.h"
#include "platform/scene/Node.h"
#include "util/Util.h"

using namespace platform;

SR_REFLECT(UnitAnimator) {
    t.Field("animator", &UnitAnimator::animator)
        .Field("startAnimation", &UnitAnimator::startAnimation)
        .Operation("Idle", &UnitAnimator::Idle)
        .Operation("Run", &UnitAnimator::Run)
        .Operation("Dead", &UnitAnimator::Dead)
        .Operation("Dance", &UnitAnimator::Dance)
        .Operation("Walk", &UnitAnimator::Walk)
        .Operation("Stop", &UnitAnimator::Stop)
        .Operation("SetSpeed", &UnitAnimator::SetSpeed);
}

void UnitAnimator::Start() {
    // Replaces whatever the animator field held from data, even with an empty handle when the node
    // has no Animator.
    animator = GetNode().GetComponent<Animator>();
    if (!animator)
        Log::Warning("UnitAnimator on '" + GetNode().Name() +
                     "': no Animator on its node; its calls do nothing");
    if (startAnimation.empty())
        return;
    // The random delay gives units with the same startAnimation different starting moments. The
    // name is read when the delay ends, so a change made meanwhile takes effect.
    Util::DelayCall(this, Random::Range(0.0f, 1.0f), [this] { SetTrigger(startAnimation); });
}

void UnitAnimator::Idle() {
    SetTrigger("idle");
}
void UnitAnimator::Run() {
    SetTrigger("run");
}
void UnitAnimator::Dead() {
    SetTrigger("dead");
}
void UnitAnimator::Dance() {
    SetTrigger("dance");
}
void UnitAnimator::Walk() {
    SetTrigger("walk");
}
void UnitAnimator::Stop() {
    SetTrigger("stop");
}

void UnitAnimator::SetSpeed(float speed) {
    if (Animator* a = animator.Get())
        a->SetFloat("speed", speed);
}

void UnitAnimator::SetTrigger(const std::string& name) {
    if (Animator* a = animator.Get())
        a->SetTrigger(name);
}
