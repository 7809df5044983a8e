/*
 * Runs a panel's opening when its node is activated and its closing when CloseObject is called.
 * OnEnable stores the background's size and the dimming colour before it changes either, then
 * starts the tweens and a chain of reveal routines that walk AnimationObjects through curAObject.
 * CloseObject reverses the look and leaves the final deactivation to AnimationDelayOut.
 */
#include "ui/UiAnimationScript.h"

#include "platform/data/TypeBuilder.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "ui/PanelColor.h"
#include "ui/UiScript.h"

using namespace platform;

SR_REFLECT(UiAnimationScript) {
    t.Field("UiScript", &UiAnimationScript::UiScript)
        .Field("AnimationObjects", &UiAnimationScript::AnimationObjects)
        .Field("fade", &UiAnimationScript::fade)
        .Field("bg", &UiAnimationScript::bg)
        .Field("saveScaleBg", &UiAnimationScript::saveScaleBg)
        .Field("saveFadeColor", &UiAnimationScript::saveFadeColor)
        .Field("curAObject", &UiAnimationScript::curAObject)
        .Operation("CloseObject", &UiAnimationScript::CloseObject);
}

void UiAnimationScript::OnEnable() {
    RectTransform* background = bg.Get();
    Image* image = fade.Get();
    // A zero width means nothing is stored yet. Later openings must not store again, since closing
    // leaves the background at strip size.
    if (saveScaleBg.x == 0 && background)
        saveScaleBg = background->sizeDelta;
    if (image)
        PanelColor::Capture(*image, saveFadeColor);
    curAObject = 0;
    SetElementsActive(false);
    // A panel without elements has nothing to reveal.
    if (!AnimationObjects.empty())
        StartRoutine(AnimationDelayIn());
    if (image)
        PanelColor::FadeIn(*image, saveFadeColor);
    if (background) {
        // The background starts as a strip, so the tween has something to grow from.
        background->sizeDelta = StripSize();
        UiTweens::Size(*background, saveScaleBg, 0.2f).SetEase(Ease::OutBack);
    }
}

// Each run reveals one element and starts the next run before moving the index on, so the next run, which
// reads the index only after its own wait, reveals the following element.
Routine UiAnimationScript::AnimationDelayIn() {
    co_await WaitSeconds{kRevealStep};
    RevealNext();
    // With three elements the index stops at 2 and the reveals follow waits of 0.05 s each, the
    // third about 0.15 s after the opening.
    if (curAObject < int(AnimationObjects.size()) - 1) {
        StartRoutine(AnimationDelayIn());
        curAObject += 1;
    }
}

void UiAnimationScript::RevealNext() {
    if (curAObject < 0 || curAObject >= int(AnimationObjects.size()))
        return;
    Node* element = AnimationObjects[size_t(curAObject)].Get();
    if (!element)
        return;
    element->SetActive(true);
    glm::vec3 s = element->GetTransform().LocalScale();
    // The element's own scale is the target: at scale 1.5 it pops from 1 to 1.5.
    Tweens::Pop(*element, s - s / 3.0f, s, 0.2f);
}

void UiAnimationScript::CloseObject() {
    curAObject = 0;
    if (Image* image = fade.Get())
        UiTweens::Color(*image, glm::vec4(glm::vec3(image->color), 0), 0.3f);
    if (RectTransform* background = bg.Get())
        UiTweens::Size(*background, StripSize(), kCloseSeconds).SetEase(Ease::InFlash);
    // The elements vanish at once; only the background and the dimming image are animated out.
    SetElementsActive(false);
    StartRoutine(AnimationDelayOut());
}

Routine UiAnimationScript::AnimationDelayOut() {
    co_await WaitSeconds{kCloseSeconds};
    // The menu is optional: without a UiScript the panel still closes.
    if (::UiScript* ui = UiScript.Get())
        ui->ShowMenuUi(false);
    GetNode().SetActive(false);
}

void UiAnimationScript::SetElementsActive(bool active) {
    for (const Handle<Node>& element : AnimationObjects)
        if (Node* node = element.Get())
            node->SetActive(active);
}

// Depends on the size stored in OnEnable: a stored width of 400 gives a strip 300 wide.
glm::vec2 UiAnimationScript::StripSize() const {
    return {0.75f * saveScaleBg.x, kStripHeight};
}
