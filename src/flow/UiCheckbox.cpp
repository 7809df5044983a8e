#include "flow/UiCheckbox.h"

#include "flow/PublicParams.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/services/Services.h"

using namespace platform;

SR_REFLECT(UiCheckbox) {
    t.Field("NameCheckbox", &UiCheckbox::NameCheckbox)
        .Operation("CheckBoxPress", &UiCheckbox::CheckBoxPress)
        .Operation("CheckBoxSett", &UiCheckbox::CheckBoxSett);
}

void UiCheckbox::OnEnable() {
    if (NameCheckbox == "vibration")
        checkBoxOn = PublicParams::vibration;
    else if (NameCheckbox == "music")
        checkBoxOn = PublicParams::music;
    CheckBoxSett();
}

// The switch's picture and caption follow checkBoxOn once the UI toolkit's images and texts exist.
void UiCheckbox::CheckBoxSett() {
    if (NameCheckbox == "vibration")
        PublicParams::vibration = checkBoxOn;
    else if (NameCheckbox == "music")
        PublicParams::music = checkBoxOn;
    Services::Get().haptics.SetEnabled(PublicParams::vibration);
    if (PublicParams* params = PublicParams::instance.Get())
        params->SaveGame();
}

void UiCheckbox::CheckBoxPress() {
    checkBoxOn = !checkBoxOn;
    CheckBoxSett();
    if (PublicParams* params = PublicParams::instance.Get())
        params->SaveGame();
}
