#pragma once
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

// Feeds the scene-list kit's drag indicator from the pointer: shown from
// where the finger touched down to where it is while held, hidden on release.
class DragIndicatorInput : public platform::Component {
public:
    // Width of the line as a multiple of 20 canvas units.
    float lineScale = 1;
    // Longest drag shown, in screen pixels.
    float maxLength = 200;

    void Update() override;

private:
    glm::vec3 startPosition{0, 0, 0};
};
