#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// A sphere collider of `radius` around `center`; the largest axis of the node's scale scales it.
class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

protected:
    glm::vec4 Dimensions() const override { return {radius, 0, 0, 0}; }
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    float Volume(const glm::vec3& scale) const override;

private:
    float ScaledRadius(const glm::vec3& scale) const;
};

} // namespace platform
