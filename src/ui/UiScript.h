#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

#include <functional>

namespace platform {
template <class T> struct Reflect;
class Animator;
class Image;
class Node;
class RectTransform;
class Text;
} // namespace platform

// The UI controller of the scene "game": switches the screen between the
// menu, the in-game interface and the popups with short scale and slide
// tweens, drives the in-level progress bar, plays the screen fade, leads from
// the buttons to the next level and the restart, runs the rewarded and
// interstitial ads (interstitials at most one per 30 s) and answers the
// developer keys.
class UiScript : public platform::Component {
public:
    // The shop button's anchored x: off the screen's left edge, and in place.
    static constexpr float kShopBntHiddenX = -130;
    static constexpr float kShopBntShownX = 90;
    // The progress bar's length in canvas units, from the hand marker's start.
    static constexpr float kProgressLength = 300;
    // The progress marker closes this share of its gap in a second (blended each frame).
    static constexpr float kProgressHandRate = 8;
    // No interstitial follows an ad request of either kind sooner than this.
    static constexpr float kAdSpacing = 30;
    // How long the stand-in for an ad shows when no ad service is live.
    static constexpr float kAdsPanelSeconds = 2;
    // The coins a rewarded ad of the star-buy popup grants.
    static constexpr int kBuyPopupCoins = 25;
    // The developer key for the previous level works from this level on.
    static constexpr int kFirstLevelWithPrevious = 3;

    static inline platform::Handle<UiScript> instance;

    platform::Handle<platform::Node> SettingsBtn;
    platform::Handle<platform::Node> SettingsPopup;
    platform::Handle<platform::Node> WinPopup;
    platform::Handle<platform::Node> FailPopup;
    platform::Handle<platform::Node> CoinInformer;
    platform::Handle<platform::Node> RefreshBtn;
    platform::Handle<platform::Node> Informer;
    platform::Handle<platform::Node> InformerTapToPlay;
    platform::Handle<platform::Text> InformerTapToPlayText;
    platform::Handle<platform::Node> GameProgress;
    platform::Handle<platform::RectTransform> ShopBnt;
    platform::Handle<platform::Node> ShopWindow;
    platform::Handle<platform::Node> BonusText;
    platform::Handle<platform::Node> SkinPopup;
    platform::Handle<platform::Image> SkinImage;
    platform::Handle<platform::Node> StarBuyPopup;
    platform::Handle<platform::Node> AdsPanel;
    platform::Handle<platform::Text> textStars;
    platform::Handle<platform::Node> StarPopup;
    platform::Handle<platform::Node> Progress;
    platform::Handle<platform::RectTransform> hrogressHand;
    platform::Handle<platform::Image> hrogressLine;
    platform::Handle<platform::Animator> FadeAnimator;
    // The red flash over the screen at a hit.
    platform::Handle<platform::Image> HitFlash;

    void Awake() override;
    void Start() override;
    // The developer keys.
    void Update() override;

    // Shows the menu, unless the skin window is open; hideGameUi also hides the game's interface.
    void ShowMenuUi(bool hideGameUi);
    void HideMenuUi();
    // Leaves the menu for play: starts the level's hand, or the bonus hand where the level has none.
    void ShowGameUi(bool hideMenuUi);
    void HideGameUi();
    // The menu of a bonus level: its caption in place of the level strip.
    void ShowBonusMenu();
    // Pops in the restart button of play.
    void ShowResetBtn();
    // The win popup, in place of the game's interface.
    void ShowWim();
    // The fail popup, in place of the game's interface.
    void ShowFail();
    // The hint of play, with the restart button.
    void ShowInformer();
    void HideInformer();
    // Opens the settings popup in place of the menu.
    void SettingsPopupOn();
    // Opens the shop in place of the menu.
    void ShowShop();
    // The offer of coins for a rewarded ad, when coins are short.
    void ShowStarBuyPopup();
    // Fills the bar to p (0 to 1) and moves the hand marker along it.
    void SetProgress(float p);
    // The result popup of a bonus level with its star count.
    void ShowStarPopup(int cnt);
    // Opens the skin window in place of the menu.
    void ShowSkinPopup();
    // Leaves the skin window (passing over a skin whose bar is full), fades in, then the menu.
    void HideSkinPopup();
    // Fades out and advances to the next level 1 s later.
    void OnNextLevel();
    // Fades out, asks for an interstitial 0.3 s later and recreates the level 0.5 s after the press.
    void OnRestart(bool isNext);
    // The skin being earned (and the free coins) for a rewarded ad.
    void OnGetSkin();
    // Coins for a rewarded ad.
    void OnBuyPopup();
    // An interstitial, unless one was asked for in the last 30 s.
    void OnShowInterstitial();
    // Shows a rewarded ad or an interstitial; onComplete runs when it is earned or closed.
    void ShowAds(std::function<void()> onComplete, bool isReward);
    // The screen fade's two states.
    void FadeIn();
    void FadeOut();

    // No interstitial is shown before this game time.
    float LastTimeAds() const { return lastTimeAds; }

private:
    template <class T> friend struct platform::Reflect;

    // A skin bar above this counts as full.
    static constexpr float kFullSkinProgress = 0.99f;

    // The progress bar's hand marker glides to where the progress puts it rather than jumping.
    void MoveProgressHand();
    void FlashHit();
    static constexpr float kHitFlashAlpha = 0.45f;
    static constexpr float kHitFlashTime = 0.3f;
    float progressHandX = 0;

    // The flow and the hand run reach the interface only through their events.
    void HearFlow();
    void HearHand();
    static void PopIn(const platform::Handle<platform::Node>& panel, float duration);
    static void ShrinkOut(const platform::Handle<platform::Node>& panel);
    static void SetActive(const platform::Handle<platform::Node>& panel, bool active);
    void SlideShopIn();
    void SlideShopOut();
    void PlayFade(const char* state);
    void ShowAdsPanel(std::function<void()> onComplete);
    void DeveloperKeys();
    // A random coin amount of the developer keys, 10 to 65999.
    static int DeveloperCoins();
    // The previous level; at the first level there is none, and the key does nothing.
    void PreviousLevel();

    float lastTimeAds = 0;
};
