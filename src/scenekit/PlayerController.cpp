/*
 * Turns a pointer drag into a yaw: the press fixes the origin, and each frame held sets the
 * rotation afresh from it.
 */
#include "scenekit/PlayerController.h"

#include "platform/data/TypeBuilder.h"
#include "platform/engine/Input.h"
#include "platform/scene/Node.h"
#include "scenekit/ScreenAngle.h"
#include "scenekit/UnitAnimator.h"

using namespace platform;

SR_REFLECT(PlayerController) {
    t.Field("animator", &PlayerController::animator).Field("mousePosition", &PlayerController::mousePosition);
}

void PlayerController::Update() {
    if (Input::PointerPressed())
        mousePosition = Input::PointerPosition();
    if (!Input::PointerHeld())
        return;
    glm::vec3 pointer = Input::PointerPosition();
    glm::vec2 drag{pointer.x - mousePosition.x, pointer.y - mousePosition.y};
    // FromUp is unsigned, so side carries the direction: drag (10, 0) gives yaw +90, drag (-10, 0)
    // gives -90.
    float side = drag.x <= 0 ? 1.0f : -1.0f;
    GetTransform().SetEulerAngles({0, -side * ScreenAngle::FromUp(drag), 0});
}
