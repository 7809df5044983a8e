#pragma once
#include <glm/vec3.hpp>
#include <string>

namespace platform {

// Input of the current engine, read by components.
class Input {
public:
    static bool PointerPressed();
    static bool PointerReleased();
    static bool PointerHeld();
    // Screen pixels, origin bottom-left; z is 0.
    static glm::vec3 PointerPosition();
    // Key pressed this frame, by lower-case name ("g", "left", "right").
    static bool KeyPressed(const std::string& name);
};

// Size of the screen (window or headless canvas) in pixels.
class Screen {
public:
    static int Width();
    static int Height();
};

} // namespace platform
