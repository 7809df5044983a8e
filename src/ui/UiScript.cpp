#include "ui/UiScript.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"

using namespace platform;

SR_REFLECT(UiScript) {
    t.Field("SettingsBtn", &UiScript::SettingsBtn)
        .Field("SettingsPopup", &UiScript::SettingsPopup)
        .Field("RefreshBtn", &UiScript::RefreshBtn)
        .Field("Informer", &UiScript::Informer)
        .Field("GameProgress", &UiScript::GameProgress)
        .Field("SkinPopup", &UiScript::SkinPopup)
        .Field("StarPopup", &UiScript::StarPopup)
        .Field("Progress", &UiScript::Progress)
        .Operation("ShowMenuUi", &UiScript::ShowMenuUi)
        .Operation("HideMenuUi", &UiScript::HideMenuUi)
        .Operation("HideGameUi", &UiScript::HideGameUi)
        .Operation("SettingsPopupOn", &UiScript::SettingsPopupOn)
        .Operation("ShowSkinPopup", &UiScript::ShowSkinPopup)
        .Operation("ShowStarPopup", &UiScript::ShowStarPopup);
}

void UiScript::Awake() {
    instance = this;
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

void UiScript::ShowMenuUi(bool hideGameUi) {
    if (SkinPopup && SkinPopup->ActiveSelf())
        return;
    PopIn(SettingsBtn, 0.3f);
    PopIn(Informer, 0.3f);
    PopIn(GameProgress, 0.2f);
    SetActive(Progress, false);
    if (hideGameUi)
        HideGameUi();
}

void UiScript::HideMenuUi() {
    ShrinkOut(SettingsBtn);
    SetActive(Informer, false);
    ShrinkOut(GameProgress);
}

void UiScript::HideGameUi() {
    ShrinkOut(RefreshBtn);
    SetActive(Progress, false);
}

void UiScript::SettingsPopupOn() {
    SetActive(SettingsPopup, true);
    HideMenuUi();
}

void UiScript::ShowSkinPopup() {
    SetActive(SkinPopup, true);
    HideMenuUi();
}

// The star count goes into the popup's text once the UI toolkit's texts exist.
void UiScript::ShowStarPopup(int /*cnt*/) {
    SetActive(StarPopup, true);
}
