/*
 * Turns a direction into an impulse on center whose size does not depend on the direction's
 * length: (0, 0, 5) and (0, 0, 1) push alike.
 */
#include "hand/RagdollForce.h"

#include "platform/data/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"

#include <glm/geometric.hpp>

using namespace platform;

SR_REFLECT(RagdollForce) {
    t.Field("center", &RagdollForce::center).Field("force", &RagdollForce::force);
}

void RagdollForce::Force(const glm::vec3& dir) {
    if (!center)
        return;
    // Normalizing a zero vector would divide by zero and yield NaN.
    glm::vec3 impulse = glm::length(dir) > 0.00001f ? glm::normalize(dir) * force : glm::vec3(0);
    center->AddForce(impulse, ForceMode::Impulse);
}
