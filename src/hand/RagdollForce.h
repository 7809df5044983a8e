#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace platform {
class Rigidbody;
}

// Gives a ragdoll a push of a fixed size through one of its bodies.
class RagdollForce : public platform::Component {
public:
    platform::Handle<platform::Rigidbody> center;
    float force = 20;

    // An impulse of size force along dir; none for a vector of no length.
    void Force(const glm::vec3& dir);
};
