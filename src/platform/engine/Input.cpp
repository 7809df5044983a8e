/*
 * Answers components' questions about input and screen size from the current engine's state,
 * keeping none of its own. An engine must exist; RunFrame refreshes the input before any component
 * code of that frame runs.
 */
#include "platform/engine/Input.h"

#include "platform/engine/Engine.h"

namespace platform {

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
