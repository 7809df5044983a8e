#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Sprite.h"

#include <memory>
#include <string>

namespace platform {
class Image;
class Text;
} // namespace platform

// One on/off switch of the settings popup, bound to the saved setting that
// NameCheckbox names ("vibration" or "music").
class UiCheckbox : public platform::Component {
public:
    std::string NameCheckbox;
    // The switch's picture, showing ImageOn or ImageOff.
    platform::Handle<platform::Image> CheckBoxImage;
    std::shared_ptr<const platform::Sprite> ImageOn;
    std::shared_ptr<const platform::Sprite> ImageOff;
    // The caption, "ON" or "OFF".
    platform::Handle<platform::Text> txt;

    // Every opening reads the switch from the saved setting and applies it.
    void OnEnable() override;

    // Toggles the switch.
    void CheckBoxPress();
    // Applies the state to the picture, the caption, the setting and the haptics switch, and saves.
    void CheckBoxSett();

private:
    void ShowState();

    bool checkBoxOn = false;
};
