#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
class Image;
class Node;
class RectTransform;
class Text;
} // namespace platform

// The UI controller of the scene "game": switches the screen between the
// menu, the in-game interface and the popups with short scale and slide
// tweens, drives the in-level progress bar and plays the screen fade.
class UiScript : public platform::Component {
public:
    // The shop button's anchored x: off the screen's left edge, and in place.
    static constexpr float kShopBntHiddenX = -130;
    static constexpr float kShopBntShownX = 90;
    // The progress bar's length in canvas units, from the hand marker's start.
    static constexpr float kProgressLength = 300;

    static inline platform::Handle<UiScript> instance;

    platform::Handle<platform::Node> SettingsBtn;
    platform::Handle<platform::Node> SettingsPopup;
    platform::Handle<platform::Node> RefreshBtn;
    platform::Handle<platform::Node> Informer;
    platform::Handle<platform::Node> GameProgress;
    platform::Handle<platform::RectTransform> ShopBnt;
    platform::Handle<platform::Node> BonusText;
    platform::Handle<platform::Node> SkinPopup;
    platform::Handle<platform::Text> textStars;
    platform::Handle<platform::Node> StarPopup;
    platform::Handle<platform::Node> Progress;
    platform::Handle<platform::RectTransform> hrogressHand;
    platform::Handle<platform::Image> hrogressLine;
    platform::Handle<platform::Animator> FadeAnimator;

    void Awake() override;
    void Start() override;

    // Shows the menu, unless the skin window is open; hideGameUi also hides the game's interface.
    void ShowMenuUi(bool hideGameUi);
    void HideMenuUi();
    // Leaves the menu for play.
    void ShowGameUi(bool hideMenuUi);
    void HideGameUi();
    // Opens the settings popup in place of the menu.
    void SettingsPopupOn();
    // Fills the bar to p (0 to 1) and moves the hand marker along it.
    void SetProgress(float p);
    // The result popup of a bonus level with its star count.
    void ShowStarPopup(int cnt);
    // Opens the skin window in place of the menu.
    void ShowSkinPopup();
    // Leaves the skin window (passing over a skin whose bar is full), fades in, then the menu.
    void HideSkinPopup();
    // The screen fade's two states.
    void FadeIn();
    void FadeOut();

private:
    // A skin bar above this counts as full.
    static constexpr float kFullSkinProgress = 0.99f;

    static void PopIn(const platform::Handle<platform::Node>& panel, float duration);
    static void ShrinkOut(const platform::Handle<platform::Node>& panel);
    static void SetActive(const platform::Handle<platform::Node>& panel, bool active);
    void SlideShopIn();
    void SlideShopOut();
    void PlayFade(const char* state);
};
