#pragma once
#include "platform/scene/Component.h"

#include <string>

// One on/off switch of the settings popup, bound to the saved setting that
// NameCheckbox names ("vibration" or "music").
class UiCheckbox : public platform::Component {
public:
    std::string NameCheckbox;

    // Every opening reads the switch from the saved setting and applies it.
    void OnEnable() override;

    // Toggles the switch.
    void CheckBoxPress();
    // Applies the state to the setting and the haptics switch, and saves.
    void CheckBoxSett();

private:
    bool checkBoxOn = false;
};
