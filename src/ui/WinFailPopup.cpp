/*
 * Runs a result popup from activation to deactivation. OnEnable starts each opening and schedules
 * ShowButton; ClosePopup starts the way out and schedules DesableWindow, which switches the node
 * off so that the next activation runs OnEnable again. The two halves share saveFadeColor, taken
 * at the opening and used again at the closing.
 */
#include "ui/WinFailPopup.h"

#include "flow/PublicParams.h"
#include "platform/anim/Animator.h"
#include "platform/data/TypeBuilder.h"
#include "platform/scene/Node.h"
#include "platform/services/Services.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "ui/PanelColor.h"
#include "ui/UiScript.h"

#include <string>

using namespace platform;

SR_REFLECT(WinFailPopup) {
    t.Field("UiScript", &WinFailPopup::UiScript)
        .Field("leve_txt", &WinFailPopup::leve_txt)
        .Field("button", &WinFailPopup::button)
        .Field("animator", &WinFailPopup::animator)
        .Field("fade", &WinFailPopup::fade)
        .Field("saveFadeColor", &WinFailPopup::saveFadeColor)
        .Operation("ClosePopup", &WinFailPopup::ClosePopup)
        .Operation("ShowButton", &WinFailPopup::ShowButton)
        .Operation("DesableWindow", &WinFailPopup::DesableWindow);
}

void WinFailPopup::OnEnable() {
    if (Text* caption = leve_txt.Get())
        caption->text = "LEVEL " + std::to_string(PublicParams::level);
    if (Node* node = button.Get())
        node->SetActive(false);
    Invoke("ShowButton", kButtonDelay);
    PlayState("In");
    if (Image* image = fade.Get()) {
        // Capture has to come before FadeIn, which is given the saved colour as well.
        PanelColor::Capture(*image, saveFadeColor);
        PanelColor::FadeIn(*image, saveFadeColor);
    }
}

void WinFailPopup::ShowButton() {
    // Without a button the method ends here, so there is no haptic pulse either.
    Node* node = button.Get();
    if (!node)
        return;
    Tweens::Pop(*node, glm::vec3(0.9f), glm::vec3(1.0f), 0.3f);
    node->SetActive(true);
    Services::Get().haptics.MediumImpact();
}

// A result popup is expected to have its dimming image; without one the closing only skips the fade.
void WinFailPopup::ClosePopup() {
    PlayState("Out");
    if (Node* node = button.Get())
        node->SetActive(false);
    // The target keeps the saved red, green and blue with alpha 0. The tween lasts as long as the
    // delay before DesableWindow, so the node goes when the fade ends.
    if (Image* image = fade.Get())
        UiTweens::Color(*image, glm::vec4(glm::vec3(saveFadeColor), 0), kCloseSeconds);
    Invoke("DesableWindow", kCloseSeconds);
}

void WinFailPopup::DesableWindow() {
    GetNode().SetActive(false);
}

void WinFailPopup::PlayState(const char* state) {
    if (Animator* a = animator.Get())
        a->Play(state);
}
