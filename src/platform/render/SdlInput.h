#pragma once
#include "platform/input/InputEvent.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

union SDL_Event;

namespace platform {

// Turns SDL events into the engine's input events: the left mouse button and
// the first finger down are the primary pointer, positions are drawable
// pixels with the origin at the bottom left, keys go by lower-case SDL name.
// It also tells the frame loop about quitting, resizing and the app going to
// the background and back.
class SdlInput {
public:
    // What an event means to the frame loop besides input.
    enum class Signal { None, Quit, Resized, Pause, Resume };

    // Appends the input events that e makes to out. windowSize is in SDL's
    // window units, drawableSize in pixels (they differ on high-DPI screens).
    Signal Translate(const SDL_Event& e, glm::ivec2 windowSize, glm::ivec2 drawableSize,
                     std::vector<InputEvent>& out);

private:
    static glm::vec2 FromWindow(int x, int y, glm::ivec2 windowSize, glm::ivec2 drawableSize);
    static glm::vec2 FromTouch(float x, float y, glm::ivec2 drawableSize);

    bool mouseDown_ = false;
    bool fingerDown_ = false;
    int64_t finger_ = 0; // the primary finger while fingerDown_
};

} // namespace platform
