/*
 * Turns the pointer's press, hold and release into calls that show or hide the UIManager's
 * control.
 */
#include "scenekit/DragIndicatorInput.h"

#include "platform/data/TypeBuilder.h"
#include "platform/engine/Input.h"
#include "scenekit/UIManager.h"

using namespace platform;

SR_REFLECT(DragIndicatorInput) {
    t.Field("lineScale", &DragIndicatorInput::lineScale).Field("maxLength", &DragIndicatorInput::maxLength);
}

void DragIndicatorInput::Update() {
    UIManager* ui = UIManager::instance.Get();
    if (!ui)
        return;
    // Stored before the held check, so the first frame of a drag already starts from the new
    // point.
    if (Input::PointerPressed())
        startPosition = Input::PointerPosition();
    if (Input::PointerHeld())
        ui->ShowControl(startPosition, Input::PointerPosition(), lineScale, maxLength);
    else if (Input::PointerReleased())
        ui->HideControl();
}
