/*
 * Switches the game's menus, popups and indicators, on events from the flow and the hand as well
 * as on direct calls. Awake subscribes to both groups, and each handler ends in one of the Show,
 * Hide or Fade methods. Panels are turned on and off through small helpers that skip missing
 * nodes. Level changes run as a fade with delayed calls to GameManager behind it, and ads go
 * through ShowAds, which spaces interstitials by lastTimeAds. Update handles the test keys and
 * eases the progress hand.
 */
#include "ui/UiScript.h"

#include "ads/AppLovinInit.h"
#include "flow/GameManager.h"
#include "flow/GlobalEvents.h"
#include "flow/PublicParams.h"
#include "hand/Hand.h"
#include "hand/HandBonus.h"
#include "hand/HandEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Node.h"
#include "platform/services/Services.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "util/Util.h"

#include <algorithm>
#include <string>

using namespace platform;

SR_REFLECT(UiScript) {
    t.Field("SettingsBtn", &UiScript::SettingsBtn)
        .Field("SettingsPopup", &UiScript::SettingsPopup)
        .Field("WinPopup", &UiScript::WinPopup)
        .Field("FailPopup", &UiScript::FailPopup)
        .Field("CoinInformer", &UiScript::CoinInformer)
        .Field("RefreshBtn", &UiScript::RefreshBtn)
        .Field("Informer", &UiScript::Informer)
        .Field("InformerTapToPlay", &UiScript::InformerTapToPlay)
        .Field("InformerTapToPlayText", &UiScript::InformerTapToPlayText)
        .Field("GameProgress", &UiScript::GameProgress)
        .Field("ShopBnt", &UiScript::ShopBnt)
        .Field("ShopWindow", &UiScript::ShopWindow)
        .Field("BonusText", &UiScript::BonusText)
        .Field("SkinPopup", &UiScript::SkinPopup)
        .Field("SkinImage", &UiScript::SkinImage)
        .Field("StarBuyPopup", &UiScript::StarBuyPopup)
        .Field("AdsPanel", &UiScript::AdsPanel)
        .Field("textStars", &UiScript::textStars)
        .Field("StarPopup", &UiScript::StarPopup)
        .Field("Progress", &UiScript::Progress)
        .Field("hrogressHand", &UiScript::hrogressHand)
        .Field("hrogressLine", &UiScript::hrogressLine)
        .Field("FadeAnimator", &UiScript::FadeAnimator)
        .Field("HitFlash", &UiScript::HitFlash)
        .Field("lastTimeAds", &UiScript::lastTimeAds)
        .Operation("ShowMenuUi", &UiScript::ShowMenuUi)
        .Operation("HideMenuUi", &UiScript::HideMenuUi)
        .Operation("ShowGameUi", &UiScript::ShowGameUi)
        .Operation("HideGameUi", &UiScript::HideGameUi)
        .Operation("ShowBonusMenu", &UiScript::ShowBonusMenu)
        .Operation("ShowResetBtn", &UiScript::ShowResetBtn)
        .Operation("ShowWim", &UiScript::ShowWim)
        .Operation("ShowFail", &UiScript::ShowFail)
        .Operation("ShowInformer", &UiScript::ShowInformer)
        .Operation("HideInformer", &UiScript::HideInformer)
        .Operation("SettingsPopupOn", &UiScript::SettingsPopupOn)
        .Operation("ShowShop", &UiScript::ShowShop)
        .Operation("ShowStarBuyPopup", &UiScript::ShowStarBuyPopup)
        .Operation("SetProgress", &UiScript::SetProgress)
        .Operation("ShowStarPopup", &UiScript::ShowStarPopup)
        .Operation("ShowSkinPopup", &UiScript::ShowSkinPopup)
        .Operation("HideSkinPopup", &UiScript::HideSkinPopup)
        .Operation("OnNextLevel", &UiScript::OnNextLevel)
        .Operation("OnRestart", &UiScript::OnRestart)
        .Operation("OnGetSkin", &UiScript::OnGetSkin)
        .Operation("OnBuyPopup", &UiScript::OnBuyPopup)
        .Operation("OnShowInterstitial", &UiScript::OnShowInterstitial)
        .Operation("FadeIn", &UiScript::FadeIn)
        .Operation("FadeOut", &UiScript::FadeOut);
}

void UiScript::Awake() {
    instance = this;
    HearFlow();
    HearHand();
}

// The wrappers fix the arguments the events do not carry: the menu shown from the flow leaves the
// refresh button alone.
void UiScript::HearFlow() {
    GlobalEvents::OnFadeIn.AddListener(*this, [this] { FadeIn(); });
    GlobalEvents::OnShowMenu.AddListener(*this, [this] { ShowMenuUi(false); });
    GlobalEvents::OnShowSkinPopup.AddListener(*this, [this] { ShowSkinPopup(); });
    GlobalEvents::OnShowStarPopup.AddListener(*this, [this](int cnt) { ShowStarPopup(cnt); });
}

void UiScript::HearHand() {
    HandEvents::OnShowInformer.AddListener(*this, [this] { ShowInformer(); });
    HandEvents::OnHideInformer.AddListener(*this, [this] { HideInformer(); });
    HandEvents::OnProgress.AddListener(*this, [this](float p) { SetProgress(p); });
    HandEvents::OnHit.AddListener(*this, [this] { FlashHit(); });
    HandEvents::OnWin.AddListener(*this, [this] {
        // ShowWim hides the refresh button and the progress bar but not the tap prompt, so that
        // goes here.
        HideInformer();
        ShowWim();
    });
    HandEvents::OnShowGameMenu.AddListener(*this, [this] { ShowMenuUi(false); });
    // The bonus menu follows the menu, which never shows over the skin window.
    HandEvents::OnShowBonusMenu.AddListener(*this, [this] {
        // ShowMenuUi makes this check itself; ShowBonusMenu does not, so it is made for it here.
        if (!SkinPopup || !SkinPopup->ActiveSelf())
            ShowBonusMenu();
    });
}

void UiScript::Start() {
    // Empties the line and sets the hand's target to the start until the first progress event
    // comes.
    SetProgress(0);
}

void UiScript::PopIn(const Handle<Node>& panel, float duration) {
    if (Node* node = panel.Get()) {
        Tweens::Pop(*node, glm::vec3(0.5f), glm::vec3(1.0f), duration);
        node->SetActive(true);
    }
}

void UiScript::ShrinkOut(const Handle<Node>& panel) {
    // The node stays active until the 0.1 s shrink is done, and the handle is resolved again then
    // in case it was destroyed.
    if (Node* node = panel.Get())
        Tweens::Scale(*node, glm::vec3(0.5f), 0.1f).OnComplete([panel] { SetActive(panel, false); });
}

void UiScript::SetActive(const Handle<Node>& panel, bool active) {
    if (Node* node = panel.Get())
        node->SetActive(active);
}

void UiScript::SlideShopIn() {
    RectTransform* shop = ShopBnt.Get();
    if (!shop)
        return;
    // The button is put at its hidden place before it is activated, so it does not flash where it
    // last stood. Its y is left alone.
    shop->anchoredPosition.x = kShopBntHiddenX;
    UiTweens::AnchorPosX(*shop, kShopBntShownX, 0.3f).SetEase(Ease::OutBack);
    shop->GetNode().SetActive(true);
}

void UiScript::SlideShopOut() {
    RectTransform* shop = ShopBnt.Get();
    if (!shop)
        return;
    // Captures the node by handle, since it may be gone when the slide ends.
    Handle<Node> node(&shop->GetNode());
    UiTweens::AnchorPosX(*shop, kShopBntHiddenX, 0.1f).OnComplete([node] { SetActive(node, false); });
}

void UiScript::ShowMenuUi(bool hideGameUi) {
    // While the skin window is open the whole call is dropped, including the hiding of the game's
    // controls. HideSkinPopup brings the menu back later.
    if (SkinPopup && SkinPopup->ActiveSelf())
        return;
    PopIn(SettingsBtn, 0.3f);
    PopIn(Informer, 0.3f);
    PopIn(GameProgress, 0.2f);
    SlideShopIn();
    // The progress bar goes in either case, so hideGameUi in effect decides only about the refresh
    // button.
    SetActive(Progress, false);
    if (hideGameUi)
        HideGameUi();
}

void UiScript::HideMenuUi() {
    ShrinkOut(SettingsBtn);
    // The informer disappears at once, while its neighbours shrink or slide away over 0.1 s.
    SetActive(Informer, false);
    ShrinkOut(GameProgress);
    SlideShopOut();
}

// A bonus level has the free-steering hand in place of the normal one, and no progress bar.
void UiScript::ShowGameUi(bool hideMenuUi) {
    if (hideMenuUi)
        HideMenuUi();
    // The normal hand is tried first, and the bonus hand only if there is none. Without either,
    // the rest of the switch still happens and a warning is logged.
    if (Hand* hand = Hand::instance.Get()) {
        hand->StartGame();
        SetActive(Progress, true);
    } else if (HandBonus* bonus = HandBonus::instance.Get()) {
        bonus->StartGame();
    } else {
        Log::Warning("UiScript: this level has no hand to start");
    }
    // Runs for every kind of level, because ShowBonusMenu may have left the text on.
    SetActive(BonusText, false);
}

void UiScript::HideGameUi() {
    ShrinkOut(RefreshBtn);
    SetActive(Progress, false);
}

void UiScript::ShowBonusMenu() {
    PopIn(SettingsBtn, 0.3f);
    PopIn(Informer, 0.3f);
    SetActive(BonusText, true);
    // Takes back the panel that ShowMenuUi may just have popped in.
    SetActive(GameProgress, false);
    HideGameUi();
}

void UiScript::ShowResetBtn() {
    PopIn(RefreshBtn, 0.3f);
}

void UiScript::ShowWim() {
    SetActive(WinPopup, true);
    HideGameUi();
}

void UiScript::ShowFail() {
    SetActive(FailPopup, true);
    HideGameUi();
}

void UiScript::ShowInformer() {
    GameManager* manager = GameManager::instance.Get();
    // The caption is set before the prompt is activated, so an old one is never shown. Without a
    // manager it falls back to "TAP TO PLAY".
    if (Text* text = InformerTapToPlayText.Get())
        text->text = manager && manager->IsAlternateControl ? "TAP TO STOP" : "TAP TO PLAY";
    SetActive(InformerTapToPlay, true);
    // The refresh button comes with the prompt, so each time the prompt shows, the button pops
    // again.
    ShowResetBtn();
}

void UiScript::HideInformer() {
    SetActive(InformerTapToPlay, false);
}

void UiScript::SettingsPopupOn() {
    SetActive(SettingsPopup, true);
    HideMenuUi();
}

void UiScript::ShowShop() {
    SetActive(ShopWindow, true);
    HideMenuUi();
}

void UiScript::ShowStarBuyPopup() {
    SetActive(StarBuyPopup, true);
}

void UiScript::SetProgress(float p) {
    // The line jumps to p at once, while the hand only gets a new target that MoveProgressHand
    // approaches. At p = 0.5 the target is half of kProgressLength.
    if (Image* line = hrogressLine.Get())
        line->fillAmount = p;
    progressHandX = kProgressLength * p;
}

void UiScript::FlashHit() {
    Image* flash = HitFlash.Get();
    if (!flash)
        return;
    // Only alpha is touched, so the flash keeps its tint. Another hit during the fade sets the
    // alpha back to its peak.
    flash->color.a = kHitFlashAlpha;
    UiTweens::Fade(*flash, 0, kHitFlashTime);
}

void UiScript::MoveProgressHand() {
    RectTransform* hand = hrogressHand.Get();
    if (!hand)
        return;
    float x = hand->anchoredPosition.x;
    // Each frame covers a share of the remaining distance: with a share of 0.1 and 100 to go, it
    // moves 10, then 9. The clamp keeps a long frame from carrying the hand past its target; at a
    // share of 1 it lands exactly on it.
    x += (progressHandX - x) * std::clamp(kProgressHandRate * Time::DeltaTime(), 0.0f, 1.0f);
    hand->anchoredPosition = glm::vec2(x, 0);
}

void UiScript::ShowStarPopup(int cnt) {
    if (Text* text = textStars.Get())
        text->text = std::to_string(cnt);
    SetActive(StarPopup, true);
}

void UiScript::ShowSkinPopup() {
    // From here until HideSkinPopup, ShowMenuUi does nothing.
    SetActive(SkinPopup, true);
    HideMenuUi();
}

void UiScript::HideSkinPopup() {
    // Must come first: the menu asked for a second later is refused while this popup is active.
    SetActive(SkinPopup, false);
    // A full bar is used up and the manager moves to the next skin. A partly filled one is kept,
    // so the next opening goes on from it.
    if (PublicParams::skinProgress > kFullSkinProgress) {
        PublicParams::skinProgress = 0;
        if (GameManager* manager = GameManager::instance.Get())
            manager->NextCurSkin();
    }
    FadeIn();
    // Through the flow's event, so that a bonus level's hand hears the menu's return as after a fade-in.
    Util::DelayCall(this, 1.0f, [] { GlobalEvents::OnShowMenu.Invoke(); });
}

void UiScript::OnNextLevel() {
    // The level is changed a second later, which gives the fade time to cover the screen. The
    // manager is looked up when the delay ends, not now.
    FadeOut();
    Util::DelayCall(this, 1.0f, [] {
        if (GameManager* manager = GameManager::instance.Get())
            manager->NextLevel();
    });
    HideMenuUi();
}

// The interstitial is asked for under the fade, 0.2 s before the level is made again.
void UiScript::OnRestart(bool isNext) {
    HideGameUi();
    // isNext is handed on to the manager unchanged; this half second is the restart's whole wait.
    Util::DelayCall(this, 0.5f, [isNext] {
        if (GameManager* manager = GameManager::instance.Get())
            manager->Restart(isNext);
    });
    FadeOut();
    Util::DelayCall(this, 0.3f, [this] { OnShowInterstitial(); });
}

namespace {

void ReportPress(const char* event) {
    Analytics& analytics = Services::Get().analytics;
    // The event is sent right away instead of staying in the buffer while the ad runs.
    analytics.ReportEvent(event);
    analytics.SendBuffer();
}

} // namespace

void UiScript::OnGetSkin() {
    ReportPress("Press buy skin");
    ShowAds(
        [] {
            // The reward is given in the callback, not at the press. Without a manager at that
            // moment, neither the skin nor its coins are granted.
            if (GameManager* manager = GameManager::instance.Get()) {
                manager->GetNextSkin();
                manager->AddStar(manager->FreeCoins);
            }
        },
        true);
}

void UiScript::OnBuyPopup() {
    ReportPress("Press buy coins");
    ShowAds(
        [] {
            if (GameManager* manager = GameManager::instance.Get())
                manager->AddStar(kBuyPopupCoins);
        },
        true);
}

void UiScript::OnShowInterstitial() {
    // The callback does nothing but must exist: ShowAdsPanel calls it without a check, and calling
    // an empty std::function throws.
    ShowAds([] {}, false);
}

void UiScript::ShowAds(std::function<void()> onComplete, bool isReward) {
    // Despite its name, lastTimeAds holds the earliest time for the next interstitial. Rewarded
    // ads skip this test, since the player asked for them, yet they push the time on as well. A
    // skipped interstitial does not run its callback.
    if (!isReward && Time::GameTime() < lastTimeAds)
        return;
    AppLovinInit* ads = AppLovinInit::instance.Get();
    if (!ads) {
        // This path sets the spacing itself when the panel closes, so it returns before the line
        // below.
        ShowAdsPanel(std::move(onComplete));
        return;
    }
    // The spacing counts from the request: an ad asked for at 100 s holds interstitials back until
    // 100 + kAdSpacing.
    lastTimeAds = float(Time::GameTime()) + kAdSpacing;
    if (isReward)
        ads->ShowRewardAd(std::move(onComplete));
    else
        ads->ShowInterstitial(std::move(onComplete));
}

// Without an ad service the reward is granted after a short stand-in, so the game can be played through.
void UiScript::ShowAdsPanel(std::function<void()> onComplete) {
    SetActive(AdsPanel, true);
    Util::DelayCall(this, kAdsPanelSeconds, [this, onComplete = std::move(onComplete)] {
        // The spacing is set before the callback runs, so an interstitial requested from inside it
        // is already held back.
        lastTimeAds = float(Time::GameTime()) + kAdSpacing;
        SetActive(AdsPanel, false);
        onComplete();
    });
}

void UiScript::Update() {
    // Keys come first, so a progress reset made by one moves the hand's target in the same frame.
    DeveloperKeys();
    MoveProgressHand();
}

void UiScript::DeveloperKeys() {
    // Both of these keys pass true, so each one also hides the other set of controls.
    if (Input::KeyPressed("g"))
        ShowGameUi(true);
    if (Input::KeyPressed("h"))
        ShowMenuUi(true);
    if (Input::KeyPressed("w"))
        ShowWim();
    if (Input::KeyPressed("f"))
        ShowFail();
    // Each press draws a new random amount, for taking coins as for giving them.
    if (Input::KeyPressed("n"))
        GlobalEvents::DecreaseCoins(DeveloperCoins());
    if (Input::KeyPressed("m"))
        GlobalEvents::IncreaseCoins(DeveloperCoins());
    if (Input::KeyPressed("left"))
        PreviousLevel();
    if (Input::KeyPressed("right"))
        OnNextLevel();
}

int UiScript::DeveloperCoins() {
    return Random::Range(10, 66000);
}

// The next level is made from the number less one, so at the first two levels the key would pass through
// level 0, for which no level exists (and which a save must never hold): there it does nothing.
void UiScript::PreviousLevel() {
    if (PublicParams::level < kFirstLevelWithPrevious) {
        Log::Info("UiScript: no previous level to go back to");
        return;
    }
    // From level 5 this stores 3, and the step to the next level then makes 4. The lowered number
    // is saved before the fade starts.
    PublicParams::level -= 2;
    if (PublicParams* params = PublicParams::instance.Get())
        params->SaveGame();
    OnNextLevel();
}

void UiScript::FadeIn() {
    PlayFade("FadeIn");
}

void UiScript::FadeOut() {
    PlayFade("FadeOut");
}

void UiScript::PlayFade(const char* state) {
    // Nothing waits for the animation: the callers use fixed delays, so without an animator levels
    // still change, only with no fade.
    if (Animator* fade = FadeAnimator.Get())
        fade->Play(state);
}
