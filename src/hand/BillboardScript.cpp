/*
 * Turns the node each frame along the line from the camera to it, so that its forward axis points
 * away from the viewer. The main camera's node is looked up once and kept in cam; until one exists
 * the label keeps its rotation.
 */
#include "hand/BillboardScript.h"

#include "platform/data/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"

#include <cmath>

using namespace platform;

SR_REFLECT(BillboardScript) {
    t.Field("half", &BillboardScript::half).Field("cam", &BillboardScript::cam);
}

namespace {

// fmod keeps the sign of its input, so negative angles need the extra turn: -30 becomes 330, and
// 370 becomes 10.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

} // namespace

void BillboardScript::Update() {
    if (!cam)
        if (Camera* main = Camera::Main())
            cam = &main->GetNode();
    if (!cam)
        return;
    Transform& label = GetTransform();
    glm::vec3 away = label.Position() - cam->GetTransform().Position();
    glm::vec3 e = Transform::ToEuler(Transform::LookRotation(away));
    e = {Wrap360(e.x), Wrap360(e.y), Wrap360(e.z)};
    label.SetEulerAngles({half ? e.x / 2 : e.x, e.y, e.z});
}
