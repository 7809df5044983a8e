/*
 * Picks one animation at start and plays the state of that name; with randomAnimations set, a
 * value from 0 to 4 replaces AnimationList.
 */
#include "hazards/SuuidMan.h"

#include "platform/anim/Animator.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Random.h"
#include "platform/reflect/EnumInfo.h"

using namespace platform;

SR_ENUM(Anim, {{"Look", 0}, {"Stay", 1}, {"Idle", 2}, {"LookAround", 3}, {"Sit", 4}, {"Rest", 5}});

SR_REFLECT(SuuidMan) {
    t.Field("AnimationList", &SuuidMan::AnimationList)
        .Field("animator", &SuuidMan::animator)
        .Field("randomAnimations", &SuuidMan::randomAnimations);
}

const char* SuuidMan::StateName(Anim anim) {
    // Indexed by the enum's number, so the order has to match the values in SR_ENUM above; a value
    // outside 0 to 5 would read past the table.
    static const char* const names[] = {"Look", "Stay", "Idle", "LookAround", "Sit", "Rest"};
    return names[static_cast<int>(anim)];
}

void SuuidMan::Start() {
    // Rest is for figures set to it; the random pick stops short of it.
    Anim anim = randomAnimations ? static_cast<Anim>(Random::Range(0, 5)) : AnimationList;
    if (Animator* a = animator.Get())
        a->Play(StateName(anim));
}
