#pragma once
#include "platform/physics/Collider.h"

#include <utility>

namespace platform {

// The axis of the node a capsule lies along.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

// A capsule collider around `center`: `height` end to end (caps included)
// along `direction`, of `radius`. The scale along the axis stretches the
// height, the larger of the other two the radius.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleDirection direction = CapsuleDirection::Y;

protected:
    glm::vec4 Dimensions() const override { return {radius, height, float(direction), 0}; }
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    float Volume(const glm::vec3& scale) const override;

private:
    // The scaled radius and the scaled length of the straight part between the caps.
    std::pair<float, float> ScaledSize(const glm::vec3& scale) const;
};

} // namespace platform
