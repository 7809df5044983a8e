#include "hand/DestroyDelay.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/World.h"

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
