#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace platform {
class Node;
class Text;
} // namespace platform

// The settings popup: two switches (UiCheckbox) and a full reset of the
// player's progress behind a confirmation window.
class SettingsPopup : public platform::Component {
public:
    // The year that follows the version on the popup.
    static constexpr int kVersionYear = 2022;

    platform::Handle<platform::Node> SureWindow;
    platform::Handle<platform::Text> GameName;
    platform::Handle<platform::Text> GameVersion;

    // Fills the name and version texts, once.
    void Start() override;
    // Leaving the popup closes the confirmation, so it always reopens without it.
    void OnDisable() override;

    // Shows the confirmation with a small pop of the popup.
    void ResetPress();
    // Empties the persistent data folder and starts again from the scene "loading".
    void ResetYesPress();
    void ResetNoPress();
};
