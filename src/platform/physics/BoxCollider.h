#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// A box collider: `size` along the node's axes, around `center`.
class BoxCollider final : public Collider {
public:
    glm::vec3 size{1, 1, 1};

protected:
    glm::vec4 Dimensions() const override { return {size, 0}; }
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    float Volume(const glm::vec3& scale) const override;
};

} // namespace platform
