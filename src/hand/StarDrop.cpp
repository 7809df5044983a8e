/*
 * Throws the star up with a random sideways push and spin, then lets two timed calls finish it:
 * the first makes its collider a trigger, the second destroys the node.
 */
#include "hand/StarDrop.h"

#include "platform/data/TypeBuilder.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

using namespace platform;

SR_REFLECT(StarDrop) {
    t.Field("rp", &StarDrop::rp)
        .Field("bCollider", &StarDrop::bCollider)
        .Operation("DestroyCollider", &StarDrop::DestroyCollider)
        .Operation("DestroyStar", &StarDrop::DestroyStar);
}

namespace {

// Must stay below kLifeTime, or the star is gone before it can fall.
constexpr float kSolidTime = 3;
constexpr float kLifeTime = 5;

} // namespace

void StarDrop::Start() {
    float a = Random::Range(-3.0f, 3.0f);
    float b = Random::Range(-3.0f, 3.0f);
    // Without a body the star is not thrown, but both timers still run.
    if (rp) {
        // up x 8 + left x a + forward x b
        rp->AddForce({-a, 8, b}, ForceMode::Impulse);
        float c = Random::Range(-360.0f, 360.0f);
        float d = Random::Range(-360.0f, 360.0f);
        float e = Random::Range(-360.0f, 360.0f);
        rp->AddTorque({c, d, e}, ForceMode::Force);
    }
    Invoke("DestroyCollider", kSolidTime);
    Invoke("DestroyStar", kLifeTime);
}

void StarDrop::DestroyCollider() {
    // A trigger no longer blocks other bodies, so gravity can take the star through what held it.
    if (bCollider)
        bCollider->isTrigger = true;
}

void StarDrop::DestroyStar() {
    World::Destroy(GetNode());
}
