#include "ui/UiScript.h"

#include "flow/GameManager.h"
#include "flow/PublicParams.h"
#include "platform/anim/Animator.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "util/Util.h"

#include <string>

using namespace platform;

SR_REFLECT(UiScript) {
    t.Field("SettingsBtn", &UiScript::SettingsBtn)
        .Field("SettingsPopup", &UiScript::SettingsPopup)
        .Field("RefreshBtn", &UiScript::RefreshBtn)
        .Field("Informer", &UiScript::Informer)
        .Field("GameProgress", &UiScript::GameProgress)
        .Field("ShopBnt", &UiScript::ShopBnt)
        .Field("BonusText", &UiScript::BonusText)
        .Field("SkinPopup", &UiScript::SkinPopup)
        .Field("textStars", &UiScript::textStars)
        .Field("StarPopup", &UiScript::StarPopup)
        .Field("Progress", &UiScript::Progress)
        .Field("hrogressHand", &UiScript::hrogressHand)
        .Field("hrogressLine", &UiScript::hrogressLine)
        .Field("FadeAnimator", &UiScript::FadeAnimator)
        .Operation("ShowMenuUi", &UiScript::ShowMenuUi)
        .Operation("HideMenuUi", &UiScript::HideMenuUi)
        .Operation("ShowGameUi", &UiScript::ShowGameUi)
        .Operation("HideGameUi", &UiScript::HideGameUi)
        .Operation("SettingsPopupOn", &UiScript::SettingsPopupOn)
        .Operation("SetProgress", &UiScript::SetProgress)
        .Operation("ShowStarPopup", &UiScript::ShowStarPopup)
        .Operation("ShowSkinPopup", &UiScript::ShowSkinPopup)
        .Operation("HideSkinPopup", &UiScript::HideSkinPopup)
        .Operation("FadeIn", &UiScript::FadeIn)
        .Operation("FadeOut", &UiScript::FadeOut);
}

void UiScript::Awake() {
    instance = this;
}

void UiScript::Start() {
    SetProgress(0);
}

void UiScript::PopIn(const Handle<Node>& panel, float duration) {
    if (Node* node = panel.Get()) {
        Tweens::Pop(*node, glm::vec3(0.5f), glm::vec3(1.0f), duration);
        node->SetActive(true);
    }
}

void UiScript::ShrinkOut(const Handle<Node>& panel) {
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
    shop->anchoredPosition.x = kShopBntHiddenX;
    UiTweens::AnchorPosX(*shop, kShopBntShownX, 0.3f).SetEase(Ease::OutBack);
    shop->GetNode().SetActive(true);
}

void UiScript::SlideShopOut() {
    RectTransform* shop = ShopBnt.Get();
    if (!shop)
        return;
    Handle<Node> node(&shop->GetNode());
    UiTweens::AnchorPosX(*shop, kShopBntHiddenX, 0.1f).OnComplete([node] { SetActive(node, false); });
}

void UiScript::ShowMenuUi(bool hideGameUi) {
    if (SkinPopup && SkinPopup->ActiveSelf())
        return;
    PopIn(SettingsBtn, 0.3f);
    PopIn(Informer, 0.3f);
    PopIn(GameProgress, 0.2f);
    SlideShopIn();
    SetActive(Progress, false);
    if (hideGameUi)
        HideGameUi();
}

void UiScript::HideMenuUi() {
    ShrinkOut(SettingsBtn);
    SetActive(Informer, false);
    ShrinkOut(GameProgress);
    SlideShopOut();
}

// Starting the hand (and showing the bar for a normal level) joins this once the level's hands exist.
void UiScript::ShowGameUi(bool hideMenuUi) {
    if (hideMenuUi)
        HideMenuUi();
    SetActive(BonusText, false);
}

void UiScript::HideGameUi() {
    ShrinkOut(RefreshBtn);
    SetActive(Progress, false);
}

void UiScript::SettingsPopupOn() {
    SetActive(SettingsPopup, true);
    HideMenuUi();
}

void UiScript::SetProgress(float p) {
    if (Image* line = hrogressLine.Get())
        line->fillAmount = p;
    if (RectTransform* hand = hrogressHand.Get())
        hand->anchoredPosition = glm::vec2(kProgressLength * p, 0);
}

void UiScript::ShowStarPopup(int cnt) {
    if (Text* text = textStars.Get())
        text->text = std::to_string(cnt);
    SetActive(StarPopup, true);
}

void UiScript::ShowSkinPopup() {
    SetActive(SkinPopup, true);
    HideMenuUi();
}

void UiScript::HideSkinPopup() {
    SetActive(SkinPopup, false);
    if (PublicParams::skinProgress > kFullSkinProgress) {
        PublicParams::skinProgress = 0;
        if (GameManager* manager = GameManager::instance.Get())
            manager->NextCurSkin();
    }
    FadeIn();
    Util::DelayCall(this, 1.0f, [this] { ShowMenuUi(false); });
}

void UiScript::FadeIn() {
    PlayFade("FadeIn");
}

void UiScript::FadeOut() {
    PlayFade("FadeOut");
}

void UiScript::PlayFade(const char* state) {
    if (Animator* fade = FadeAnimator.Get())
        fade->Play(state);
}
