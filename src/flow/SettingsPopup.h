#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace platform {
class Node;
}

// The settings popup: two switches (UiCheckbox) and a full reset of the
// player's progress behind a confirmation window.
class SettingsPopup : public platform::Component {
public:
    platform::Handle<platform::Node> SureWindow;

    // Leaving the popup closes the confirmation, so it always reopens without it.
    void OnDisable() override;

    // Shows the confirmation with a small pop of the popup.
    void ResetPress();
    // Empties the persistent data folder and starts again from the scene "loading".
    void ResetYesPress();
    void ResetNoPress();
};
