/*
 * Shows the end panels after a delay, reloads the active scene and lays out a drag indicator on
 * the canvas. ShowControl takes screen pixels, cuts the drag there and only then converts both
 * ends to canvas units, from which the line's place, turn and length follow. That conversion
 * relies on canvasTransform, which Awake looks up.
 */
#include "scenekit/UIManager.h"

#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "scenekit/ScreenAngle.h"
#include "util/Util.h"

#include <glm/geometric.hpp>

using namespace platform;

SR_REFLECT(UIManager) {
    t.Field("panelWin", &UIManager::panelWin)
        .Field("delayShowWin", &UIManager::delayShowWin)
        .Field("panelLose", &UIManager::panelLose)
        .Field("delayShowLose", &UIManager::delayShowLose)
        .Field("controlStart", &UIManager::controlStart)
        .Field("controlEnd", &UIManager::controlEnd)
        .Field("controlLine", &UIManager::controlLine)
        .Operation("ShowWin", &UIManager::ShowWin)
        .Operation("ShowLose", &UIManager::ShowLose)
        .Operation("OnRestart", &UIManager::OnRestart)
        .Operation("OnNextLevel", &UIManager::OnNextLevel)
        .Operation("HideControl", &UIManager::HideControl);
}

namespace {

constexpr float kLineWidth = 20;

} // namespace

void UIManager::Awake() {
    instance = this;
    canvasTransform = GetNode().GetComponent<RectTransform>();
}

void UIManager::ShowWin() {
    // panelWin is read when the delay ends, not now; a panel unset or gone by then is skipped in
    // Activate.
    Util::DelayCall(this, delayShowWin, [this] { Activate(panelWin); });
}

void UIManager::ShowLose() {
    Util::DelayCall(this, delayShowLose, [this] { Activate(panelLose); });
}

void UIManager::Activate(const Handle<Node>& panel) {
    if (Node* node = panel.Get())
        node->SetActive(true);
}

void UIManager::OnRestart() {
    World::LoadScene(World::ActiveSceneBuildIndex());
}

void UIManager::OnNextLevel() {
    OnRestart();
}

void UIManager::ShowControl(glm::vec3 startPos, glm::vec3 endPos, float lineScale, float maxLen) {
    RectTransform* start = controlStart.Get();
    RectTransform* end = controlEnd.Get();
    RectTransform* line = controlLine.Get();
    // Checked before anything is activated, so an incomplete setup shows no part of the indicator.
    if (!start || !end || !line || !canvasTransform) {
        Log::Warning(
            "UIManager on '" + GetNode().Name() +
            "': the drag indicator needs controlStart, controlEnd, controlLine and a RectTransform on "
            "the canvas");
        return;
    }
    SetControlsActive(true);
    float distance = glm::distance(startPos, endPos);
    // A drag from (0, 0) to (300, 400) is 500 long; with maxLen 100 its end becomes (60, 80). The
    // test for a distance above 0 keeps normalize from dividing by zero.
    if (distance > maxLen && distance > 0)
        endPos = startPos + maxLen * glm::normalize(endPos - startPos);
    start->anchoredPosition = ScreenToCanvasPosition(startPos, start);
    end->anchoredPosition = ScreenToCanvasPosition(endPos, end);
    line->anchoredPosition = (start->anchoredPosition + end->anchoredPosition) * 0.5f;
    glm::vec2 along = end->anchoredPosition - start->anchoredPosition;
    // FromUp has no sign, so side supplies it: along (10, 0) turns the line -90 degrees about z,
    // along (-10, 0) turns it +90.
    float side = along.x >= 0 ? 1.0f : -1.0f;
    line->GetTransform().SetEulerAngles({0, 0, -side * ScreenAngle::FromUp(along)});
    // The length is taken between the converted ends, so the line spans the markers at whatever
    // scale the canvas has.
    line->SetSize({lineScale * kLineWidth, glm::length(along)});
}

void UIManager::HideControl() {
    SetControlsActive(false);
}

void UIManager::SetControlsActive(bool active) {
    // Unset handles are skipped, so hiding also works on a partly filled setup.
    for (const Handle<RectTransform>& control : {controlStart, controlEnd, controlLine})
        if (RectTransform* rect = control.Get())
            rect->GetNode().SetActive(active);
}

// The canvas is drawn over the screen without a camera, so its own rect maps
// screen pixels; a degenerate (zero-scaled) canvas maps everything to its origin.
glm::vec2 UIManager::ScreenToCanvasPosition(glm::vec3 pos, const RectTransform* /*rectTransform*/) const {
    const RectTransform* canvas = canvasTransform.Get();
    return canvas ? canvas->ScreenPointToLocalPoint({pos.x, pos.y}).value_or(glm::vec2(0)) : glm::vec2(0);
}
