/*
 * Makes Bullet spheres and computes their volume from one clamped radius, so a body's mass shares
 * match the shapes it collides with.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/data/TypeBuilder.h"
#include "platform/physics/ShapeLimits.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace platform {

float SphereCollider::ScaledRadius(const glm::vec3& scale) const {
    // Radius -0.5 at scale (1, 2, 3) gives 1.5; radius 0 gives the floor of 0.0005, which keeps
    // Volume above zero.
    return std::max(std::fabs(radius) * std::max({scale.x, scale.y, scale.z}), ShapeLimits::kMinExtent);
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

float SphereCollider::Volume(const glm::vec3& scale) const {
    float r = ScaledRadius(scale);
    return 4.0f / 3.0f * glm::pi<float>() * r * r * r;
}

} // namespace platform

SR_REFLECT_NAMED(platform::SphereCollider, "SphereCollider") {
    t.Base<platform::Collider>().Field("radius", &platform::SphereCollider::radius);
}
