#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace platform {
class Node;
}

// The UI controller of the scene "game": switches the screen between the
// menu, the in-game interface and the popups with short scale tweens.
class UiScript : public platform::Component {
public:
    static inline platform::Handle<UiScript> instance;

    platform::Handle<platform::Node> SettingsBtn;
    platform::Handle<platform::Node> SettingsPopup;
    platform::Handle<platform::Node> RefreshBtn;
    platform::Handle<platform::Node> Informer;
    platform::Handle<platform::Node> GameProgress;
    platform::Handle<platform::Node> SkinPopup;
    platform::Handle<platform::Node> StarPopup;
    platform::Handle<platform::Node> Progress;

    void Awake() override;

    // Shows the menu, unless the skin window is open; hideGameUi also hides the game's interface.
    void ShowMenuUi(bool hideGameUi);
    void HideMenuUi();
    void HideGameUi();
    // Opens the settings popup in place of the menu.
    void SettingsPopupOn();
    // Opens the skin window in place of the menu.
    void ShowSkinPopup();
    // The result popup of a bonus level with its star count.
    void ShowStarPopup(int cnt);

private:
    static void PopIn(const platform::Handle<platform::Node>& panel, float duration);
    static void ShrinkOut(const platform::Handle<platform::Node>& panel);
    static void SetActive(const platform::Handle<platform::Node>& panel, bool active);
};
