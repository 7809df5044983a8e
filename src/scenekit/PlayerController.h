#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

class UnitAnimator;

// Turns the player's character about the vertical axis to face the way the
// finger is dragged from where it touched down: a drag up the screen faces
// world forward (+z), a drag to the right +90 degrees.
class PlayerController : public platform::Component {
public:
    // The character's animator front; set in data, not read here.
    platform::Handle<UnitAnimator> animator;
    // Screen position (pixels) where the pointer last went down.
    glm::vec3 mousePosition{0, 0, 0};

    void Update() override;
};
