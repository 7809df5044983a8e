/*
 * Loops on one timer, with active marking that this round's play has been given.
 */
#include "hazards/tv.h"

#include "platform/anim/Animator.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Time.h"

using namespace platform;

SR_REFLECT(tv) {
    t.Field("delay", &tv::delay)
        .Field("animator", &tv::animator)
        .Field("timer", &tv::timer)
        .Field("active", &tv::active);
}

void tv::Update() {
    timer += Time::DeltaTime();
    if (!active && timer < delay) {
        active = true;
        if (Animator* a = animator.Get())
            a->Play("Play");
    }
    // Only rearms: the next Update finds active clear and the timer under delay, and plays then.
    if (timer > delay) {
        active = false;
        timer = 0;
    }
}
