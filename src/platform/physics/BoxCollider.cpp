/*
 * Builds the Bullet shape and the volume of a box from its size and the node's scale, and
 * registers the size for reflection.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/data/TypeBuilder.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/ShapeLimits.h"

#include <algorithm>
#include <glm/common.hpp>

namespace platform {

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
    // Bullet takes half extents: size 2 at scale -3 gives 3. The floor keeps a zero size from
    // making a flat shape.
    glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(ShapeLimits::kMinExtent));
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet keeps its margin inside the box: a thin box needs a thinner margin.
    box->setMargin(std::min(box->getMargin(), std::min({half.x, half.y, half.z})));
    return box;
}

float BoxCollider::Volume(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(size * scale);
    return s.x * s.y * s.z;
}

} // namespace platform

SR_REFLECT_NAMED(platform::BoxCollider, "BoxCollider") {
    t.Base<platform::Collider>().Field("size", &platform::BoxCollider::size);
}
