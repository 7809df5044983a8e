/*
 * Keeps one switch in step with a static flag of PublicParams. OnEnable copies the flag into
 * checkBoxOn and CheckBoxPress inverts it; both then pass through CheckBoxSett, which draws the
 * state, writes it to the flag, applies it and saves. A NameCheckbox other than "vibration" or
 * "music" still changes its picture but no setting.
 */
#include "flow/UiCheckbox.h"

#include "flow/PublicParams.h"
#include "platform/audio/Audio.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;

SR_REFLECT(UiCheckbox) {
    t.Field("NameCheckbox", &UiCheckbox::NameCheckbox)
        .Field("CheckBoxImage", &UiCheckbox::CheckBoxImage)
        .Field("ImageOn", &UiCheckbox::ImageOn)
        .Field("ImageOff", &UiCheckbox::ImageOff)
        .Field("txt", &UiCheckbox::txt)
        .Operation("CheckBoxPress", &UiCheckbox::CheckBoxPress)
        .Operation("CheckBoxSett", &UiCheckbox::CheckBoxSett);
}

void UiCheckbox::OnEnable() {
    if (NameCheckbox == "vibration")
        checkBoxOn = PublicParams::vibration;
    else if (NameCheckbox == "music")
        checkBoxOn = PublicParams::music;
    // The flag gets back the value just read; the call matters for the picture and for bringing
    // music and haptics into line with the setting.
    CheckBoxSett();
}

void UiCheckbox::ShowState() {
    if (Image* image = CheckBoxImage.Get())
        image->sprite = checkBoxOn ? ImageOn : ImageOff;
    if (Text* caption = txt.Get())
        caption->text = checkBoxOn ? "ON" : "OFF";
}

void UiCheckbox::CheckBoxSett() {
    ShowState();
    if (NameCheckbox == "vibration")
        PublicParams::vibration = checkBoxOn;
    else if (NameCheckbox == "music") {
        PublicParams::music = checkBoxOn;
        Audio::Current().SetMusic(PublicParams::music);
    }
    // Uses the stored flag, not checkBoxOn, because this line also runs for the music switch.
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
