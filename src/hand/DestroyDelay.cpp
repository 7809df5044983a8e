/*
 * Schedules DestroyObject by its registered name, so the string in Start must match the one in the
 * reflection block; the call removes the whole node.
 */
#include "hand/DestroyDelay.h"

#include "platform/data/TypeBuilder.h"
#include "platform/engine/World.h"

using namespace platform;

SR_REFLECT(DestroyDelay) {
    t.Field("delay", &DestroyDelay::delay).Operation("DestroyObject", &DestroyDelay::DestroyObject);
}

void DestroyDelay::Start() {
    Invoke("DestroyObject", delay);
}

void DestroyDelay::DestroyObject() {
    World::Destroy(GetNode());
}
