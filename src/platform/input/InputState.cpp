/*
 * Applies one frame's events in order; the press and release flags and the key set start afresh on
 * each call, while held and position persist.
 */
#include "platform/input/InputState.h"

namespace platform {

void InputState::BeginFrame(const std::vector<InputEvent>& events) {
    pointerPressed = false;
    pointerReleased = false;
    keysPressed.clear();
    for (const InputEvent& e : events) {
        switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            pointerPressed = !pointerHeld || pointerPressed;
            pointerHeld = true;
            pointerPosition = e.position;
            break;
        case InputEvent::Kind::PointerMove:
            pointerPosition = e.position;
            break;
        case InputEvent::Kind::PointerUp:
            // An up without a held pointer is no release. Down then up in one batch from rest
            // leaves pressed and released true and held false.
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

} // namespace platform
