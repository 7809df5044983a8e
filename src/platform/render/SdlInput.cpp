/*
 * Translates one SDL event at a time into at most one engine input event plus a signal for the
 * frame loop. Mouse and finger events feed the same pointer, so the two held flags and the stored
 * finger id persist between calls and decide which events are dropped. Both position helpers flip
 * y, as SDL counts it downwards from the top.
 */
#include "platform/render/SdlInput.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <glm/common.hpp>
#include <string>

namespace platform {

// Scales window units to pixels: with a 400x800 window and an 800x1600 drawable, (100, 200)
// becomes (200, 1200). The divisor is at least 1, so a window of zero size does not divide by
// zero.
glm::vec2 SdlInput::FromWindow(int x, int y, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    glm::vec2 scale = glm::vec2(drawableSize) / glm::vec2(glm::max(windowSize, glm::ivec2(1)));
    return {float(x) * scale.x, float(windowSize.y - y) * scale.y};
}

glm::vec2 SdlInput::FromTouch(float x, float y, glm::ivec2 drawableSize) {
    return {x * float(drawableSize.x), (1.0f - y) * float(drawableSize.y)};
}

static std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // The cast to unsigned char matters because std::tolower is undefined for negative values,
    // which bytes of non-ASCII key names can be.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}

SdlInput::Signal SdlInput::Translate(const SDL_Event& e, glm::ivec2 windowSize, glm::ivec2 drawableSize,
                                     std::vector<InputEvent>& out) {
    using Kind = InputEvent::Kind;
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        return Signal::Quit;
    case SDL_APP_WILLENTERBACKGROUND:
        return Signal::Pause;
    case SDL_APP_DIDENTERFOREGROUND:
        return Signal::Resume;
    case SDL_WINDOWEVENT:
        return e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ? Signal::Resized : Signal::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; their mouse copies would press twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            return Signal::None;
        mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
        out.push_back({mouseDown_ ? Kind::PointerDown : Kind::PointerUp,
                       FromWindow(e.button.x, e.button.y, windowSize, drawableSize),
                       {}});
        return Signal::None;
    case SDL_MOUSEMOTION:
        // Moves are reported with no button held too, but not while a finger is the pointer, which
        // would otherwise jump between the two.
        if (e.motion.which != SDL_TOUCH_MOUSEID && !fingerDown_)
            out.push_back(
                {Kind::PointerMove, FromWindow(e.motion.x, e.motion.y, windowSize, drawableSize), {}});
        return Signal::None;
    case SDL_FINGERDOWN:
        // A finger that lands while another finger or the mouse button is held is ignored, and so
        // are its later events.
        if (fingerDown_ || mouseDown_)
            return Signal::None;
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        out.push_back({Kind::PointerDown, FromTouch(e.tfinger.x, e.tfinger.y, drawableSize), {}});
        return Signal::None;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        if (!fingerDown_ || e.tfinger.fingerId != finger_)
            return Signal::None;
        // Motion keeps the finger held; lifting it clears the flag, so the next finger down can
        // become the pointer.
        fingerDown_ = e.type == SDL_FINGERMOTION;
        out.push_back({fingerDown_ ? Kind::PointerMove : Kind::PointerUp,
                       FromTouch(e.tfinger.x, e.tfinger.y, drawableSize),
                       {}});
        return Signal::None;
    case SDL_KEYDOWN:
        // Auto-repeat is dropped, so holding a key gives one event per press.
        if (!e.key.repeat)
            out.push_back({Kind::Key, {}, KeyName(e.key.keysym.sym)});
        return Signal::None;
    default:
        return Signal::None;
    }
}

} // namespace platform
