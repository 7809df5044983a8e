#pragma once
#include "platform/input/InputEvent.h"

#include <glm/vec2.hpp>
#include <set>
#include <string>
#include <vector>

namespace platform {

// The primary pointer (mouse button 0 or first touch) and keys, as this frame sees them.
class InputState {
public:
    // Clears the per-frame flags and applies the events that arrived since the last frame.
    void BeginFrame(const std::vector<InputEvent>& events);

    bool pointerPressed = false;  // went down this frame
    bool pointerReleased = false; // went up this frame
    bool pointerHeld = false;     // down at the end of the event queue
    glm::vec2 pointerPosition{0, 0};
    std::set<std::string> keysPressed; // pressed this frame
};

} // namespace platform
