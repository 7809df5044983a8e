#pragma once
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace platform {
class MeshRenderer;
}

// A prop that steps out of the camera's way: while one of its meshes stands between the main camera and the
// hand's tip, or the child once caught, the prop's meshes are not drawn. Put on large props that the rig
// looks through (a gantry over the track, a tall figure beside it).
class CameraOccluder : public platform::Component {
public:
    void LateUpdate() override;

private:
    bool Covers(const platform::MeshRenderer& renderer, const glm::vec3& eye, const glm::vec3& point) const;
};
