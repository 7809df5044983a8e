#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {
class Node;
class RectTransform;
} // namespace platform

// The scene-list kit's screen controller, on the node of the UI canvas: the
// win and lose panels after their delays, the restart by reloading the scene,
// and the drag indicator (start marker, end marker and the line between them,
// cut at a maximum length).
class UIManager : public platform::Component {
public:
    // The screen controller; set when its node is created.
    static inline platform::Handle<UIManager> instance;

    // Hidden until shown; a reload brings it back hidden.
    platform::Handle<platform::Node> panelWin;
    // Seconds before the win panel shows.
    float delayShowWin = 0;
    // Hidden until shown, like panelWin.
    platform::Handle<platform::Node> panelLose;
    // Seconds before the lose panel shows.
    float delayShowLose = 0;
    // The marker where the drag started.
    platform::Handle<platform::RectTransform> controlStart;
    // The marker where the drag is now.
    platform::Handle<platform::RectTransform> controlEnd;
    // The line between the markers; its height runs along the line.
    platform::Handle<platform::RectTransform> controlLine;
    // The canvas's own rect, looked up when the node is created.
    platform::Handle<platform::RectTransform> canvasTransform;

    void Awake() override;

    // Activates the win panel after delayShowWin.
    void ShowWin();
    // Activates the lose panel after delayShowLose.
    void ShowLose();
    // Reloads the active scene.
    void OnRestart();
    // Reloads the active scene too; the level manager is not advanced.
    void OnNextLevel();
    // Shows the drag indicator from startPos to endPos (screen pixels), the end
    // cut at maxLen pixels from the start, the line lineScale × 20 units wide.
    void ShowControl(glm::vec3 startPos, glm::vec3 endPos, float lineScale, float maxLen);
    // Hides the markers and the line.
    void HideControl();

private:
    void SetControlsActive(bool active);
    glm::vec2 ScreenToCanvasPosition(glm::vec3 pos, const platform::RectTransform* rectTransform) const;
    static void Activate(const platform::Handle<platform::Node>& panel);
};
