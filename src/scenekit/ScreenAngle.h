#pragma once
#include <glm/vec2.hpp>

// The unsigned angle of a screen or canvas direction from the up direction
// (0, 1), shared by the character's drag and the drag indicator's line.
class ScreenAngle {
public:
    // Degrees from 0 to 180; 0 for a zero direction.
    static float FromUp(glm::vec2 direction);
};
