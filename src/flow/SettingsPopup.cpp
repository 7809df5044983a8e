/*
 * Fills the name and version texts when the popup starts and guards the reset of progress with a
 * second step. ResetPress only reveals SureWindow; the yes handler then empties the data folder
 * and loads the scene "loading", while the no handler and OnDisable hide the window again. Each
 * handle is tested before use, so an unset node or text is simply skipped.
 */
#include "flow/SettingsPopup.h"

#include "platform/data/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/services/AppInfo.h"
#include "platform/services/Services.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

#include <string>

using namespace platform;

SR_REFLECT(SettingsPopup) {
    t.Field("SureWindow", &SettingsPopup::SureWindow)
        .Field("GameName", &SettingsPopup::GameName)
        .Field("GameVersion", &SettingsPopup::GameVersion)
        .Operation("ResetPress", &SettingsPopup::ResetPress)
        .Operation("ResetYesPress", &SettingsPopup::ResetYesPress)
        .Operation("ResetNoPress", &SettingsPopup::ResetNoPress);
}

void SettingsPopup::Start() {
    if (Text* name = GameName.Get())
        name->text = AppInfo::ProductName();
    // Version "1.2" is shown as "v1.2 2022".
    if (Text* version = GameVersion.Get())
        version->text = std::string("v") + AppInfo::Version() + " " + std::to_string(kVersionYear);
}

void SettingsPopup::OnDisable() {
    if (Node* sure = SureWindow.Get())
        sure->SetActive(false);
}

void SettingsPopup::ResetPress() {
    if (Node* sure = SureWindow.Get())
        sure->SetActive(true);
    // The scale jumps to 105% before the tween brings it back to 1, so a repeated press starts the
    // pop from the same size.
    GetTransform().SetLocalScale(glm::vec3(1.05f));
    Tweens::Scale(GetNode(), glm::vec3(1.0f), 0.15f);
}

// A folder that cannot be emptied completely is logged entry by entry; the
// start-up scene then fills in whatever keys are missing.
void SettingsPopup::ResetYesPress() {
    // The folder is emptied before the load, because the start-up scene works from what it finds
    // there.
    Services::Get().ResetDataFolder();
    World::LoadScene("loading");
}

void SettingsPopup::ResetNoPress() {
    if (Node* sure = SureWindow.Get())
        sure->SetActive(false);
}
