#pragma once
#include "platform/core/Handle.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

class UiScript;

namespace platform {
template <class T> struct Reflect;
class Image;
class Node;
class RectTransform;
} // namespace platform

// The opening and closing of a panel opened by activating its node: its
// elements appear one after another, 0.05 s apart, each popping from two
// thirds of its size; its background grows from a narrow strip and its
// dimming image fades in. CloseObject hides the elements, fades and shrinks
// the rest, and 0.15 s later shows the menu and deactivates the panel.
class UiAnimationScript : public platform::Component {
public:
    // The wait before each element's reveal.
    static constexpr float kRevealStep = 0.05f;
    // How long the closing runs before the menu returns.
    static constexpr float kCloseSeconds = 0.15f;
    // The background's height while it is a strip.
    static constexpr float kStripHeight = 70;

    platform::Handle<::UiScript> UiScript;
    std::vector<platform::Handle<platform::Node>> AnimationObjects;
    platform::Handle<platform::Image> fade;
    platform::Handle<platform::RectTransform> bg;

    void OnEnable() override;

    // The closing sequence; for a button.
    void CloseObject();

private:
    template <class T> friend struct platform::Reflect;

    platform::Routine AnimationDelayIn();
    platform::Routine AnimationDelayOut();
    void RevealNext();
    void SetElementsActive(bool active);
    glm::vec2 StripSize() const;

    glm::vec2 saveScaleBg{0, 0};
    glm::vec4 saveFadeColor{0, 0, 0, 1};
    int curAObject = 0;
};
