/*
 * Two cues, registered as operations, that switch the animator to "start_2" or "final" and do
 * nothing when no animator is set.
 */
#include "hazards/Mummy.h"

#include "platform/anim/Animator.h"
#include "platform/data/TypeBuilder.h"

using namespace platform;

SR_REFLECT(Mummy) {
    t.Field("anumator", &Mummy::anumator)
        .Operation("PlayStart", &Mummy::PlayStart)
        .Operation("PlayFinal", &Mummy::PlayFinal);
}

void Mummy::PlayStart() {
    if (Animator* a = anumator.Get())
        a->Play("start_2");
}

void Mummy::PlayFinal() {
    if (Animator* a = anumator.Get())
        a->Play("final");
}
