#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

#include <glm/vec4.hpp>

class UiScript;

namespace platform {
template <class T> struct Reflect;
class Animator;
class Image;
class Node;
class Text;
} // namespace platform

// The opening and closing of a result popup (the win and the fail popup):
// when its node is activated it captions the level, plays "In", fades in
// its dimming image and reveals its button a second later with a pop and a
// haptic pulse; ClosePopup plays "Out" and deactivates the popup 0.5 s later.
class WinFailPopup : public platform::Component {
public:
    // How long the button stays hidden after the opening.
    static constexpr float kButtonDelay = 1.0f;
    // How long the closing runs before the popup's node goes.
    static constexpr float kCloseSeconds = 0.5f;

    platform::Handle<::UiScript> UiScript;
    platform::Handle<platform::Text> leve_txt;
    platform::Handle<platform::Node> button;
    platform::Handle<platform::Animator> animator;
    platform::Handle<platform::Image> fade;

    void OnEnable() override;

    // The closing sequence; for a button.
    void ClosePopup();

private:
    template <class T> friend struct platform::Reflect;

    void ShowButton();
    void DesableWindow();
    void PlayState(const char* state);

    glm::vec4 saveFadeColor{0, 0, 0, 1};
};
