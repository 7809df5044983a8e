#pragma once
#include <glm/vec4.hpp>

namespace platform {
class Image;
}

// The dimming image of a popup: the colour it keeps for it (opaque black
// until it has taken the image's own) and the fade in to that colour.
class PanelColor {
public:
    static constexpr glm::vec4 kUncaptured{0, 0, 0, 1};
    // How long a dimming image takes to fade in.
    static constexpr float kFadeInSeconds = 0.3f;

    // True while the colour is still the uncaptured one (within a squared distance of 1e-10).
    static bool IsUncaptured(const glm::vec4& color);
    // Takes the image's colour into saved if nothing is captured yet.
    static void Capture(const platform::Image& image, glm::vec4& saved);
    // Clears the image, fades it in to the saved colour and enables it.
    static void FadeIn(platform::Image& image, const glm::vec4& saved);
};
