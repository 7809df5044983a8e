/*
 * Picks a random spin at the start, turns the mesh by it in each physics step, and ends with a
 * haptic pulse and an effect when DestroyStar is called.
 */
#include "hand/Star.h"

#include "platform/data/TypeBuilder.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/scene/Node.h"
#include "platform/services/Services.h"

#include <glm/gtc/quaternion.hpp>

using namespace platform;

SR_REFLECT(Star) {
    t.Field("starMesh", &Star::starMesh)
        .Field("fx", &Star::fx)
        .Field("speedRotation", &Star::speedRotation)
        .Operation("DestroyStar", &Star::DestroyStar);
}

void Star::Start() {
    // Replaces whatever value the field held before; at 6 degrees a full turn takes 60 steps.
    speedRotation = Random::Range(2.0f, 6.0f);
}

void Star::FixedUpdate() {
    if (!starMesh)
        return;
    Transform& mesh = starMesh->GetTransform();
    // Multiplying on the right turns the mesh about its own y axis, even when it is tilted.
    mesh.SetLocalRotation(mesh.LocalRotation() *
                          glm::angleAxis(glm::radians(speedRotation), glm::vec3(0, 1, 0)));
}

void Star::DestroyStar() {
    Services::Get().haptics.MediumImpact();
    if (fx)
        World::Instantiate(*fx, GetTransform().Position(), glm::quat(1, 0, 0, 0));
    World::Destroy(GetNode());
}
