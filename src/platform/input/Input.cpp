/*
 * Folds a frame's events into pointer and key state, and answers the static queries from the state
 * held by the current engine. BeginFrame has to run before a frame's queries, because it clears
 * the one-frame flags. Held and position carry over from the last frame.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"

namespace platform {

void InputState::BeginFrame(const std::vector<InputEvent>& events) {
    pointerPressed = false;
    pointerReleased = false;
    keysPressed.clear();
    for (const InputEvent& e : events) {
        switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            // A down while already held is no new press, but it keeps one noted earlier in the
            // batch: two downs from rest still leave this true.
            pointerPressed = !pointerHeld || pointerPressed;
            pointerHeld = true;
            pointerPosition = e.position;
            break;
        case InputEvent::Kind::PointerMove:
            pointerPosition = e.position;
            break;
        case InputEvent::Kind::PointerUp:
            if (pointerHeld)
                pointerReleased = true;
            pointerHeld = false;
            break;
        case InputEvent::Kind::Key:
            keysPressed.insert(e.key);
            break;
        }
    }
}

static const InputState& State() {
    return Engine::Current().GetInput();
}

bool Input::PointerPressed() {
    return State().pointerPressed;
}
bool Input::PointerReleased() {
    return State().pointerReleased;
}
bool Input::PointerHeld() {
    return State().pointerHeld;
}
glm::vec3 Input::PointerPosition() {
    return {State().pointerPosition, 0.0f};
}
bool Input::KeyPressed(const std::string& name) {
    return State().keysPressed.count(name) > 0;
}

int Screen::Width() {
    return Engine::Current().ScreenSize().x;
}
int Screen::Height() {
    return Engine::Current().ScreenSize().y;
}

} // namespace platform
