/*
 * Builds a Bullet capsule and its volume from one shared calculation, ScaledSize, so both agree on
 * the scaled radius and straight length.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/data/TypeBuilder.h"
#include "platform/physics/ShapeLimits.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace platform {

std::pair<float, float> CapsuleCollider::ScaledSize(const glm::vec3& scale) const {
    int axis = int(direction);
    // The remainder picks the other two axes: for Y (1) they are 2 and 0. Scale is used with its
    // sign; BuildShape passes WorldScale, which is absolute.
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float r = std::max(std::fabs(radius) * across, ShapeLimits::kMinExtent);
    // Bullet wants the length without caps: height 2 and radius 0.5 at scale 1 leave 1. A height
    // below the diameter gives 0, a sphere.
    float straight = std::max(std::fabs(height) * scale[axis] - 2 * r, 0.0f);
    return {r, straight};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    auto [r, straight] = ScaledSize(scale);
    switch (direction) {
    case CapsuleDirection::X:
        return std::make_unique<btCapsuleShapeX>(r, straight);
    case CapsuleDirection::Z:
        return std::make_unique<btCapsuleShapeZ>(r, straight);
    case CapsuleDirection::Y:
        break;
    }
    return std::make_unique<btCapsuleShape>(r, straight);
}

float CapsuleCollider::Volume(const glm::vec3& scale) const {
    auto [r, straight] = ScaledSize(scale);
    // Cylinder plus the two caps as one sphere, with pi r² factored out.
    return glm::pi<float>() * r * r * (straight + 4.0f / 3.0f * r);
}

} // namespace platform

SR_ENUM(platform::CapsuleDirection, {{"X", 0}, {"Y", 1}, {"Z", 2}});

SR_REFLECT_NAMED(platform::CapsuleCollider, "CapsuleCollider") {
    t.Base<platform::Collider>()
        .Field("radius", &platform::CapsuleCollider::radius)
        .Field("height", &platform::CapsuleCollider::height)
        .Field("direction", &platform::CapsuleCollider::direction);
}
