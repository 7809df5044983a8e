/*
 * Remembers a dimming image's own colour and fades the image back to it; Capture must run before
 * the first FadeIn, which clears the image's alpha.
 */
#include "ui/PanelColor.h"

#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

#include <glm/geometric.hpp>

using namespace platform;

bool PanelColor::IsUncaptured(const glm::vec4& color) {
    glm::vec4 d = color - kUncaptured;
    return glm::dot(d, d) < 9.9999994e-11f;
}

void PanelColor::Capture(const Image& image, glm::vec4& saved) {
    if (IsUncaptured(saved))
        saved = image.color;
}

void PanelColor::FadeIn(Image& image, const glm::vec4& saved) {
    // Only alpha starts at zero, so the tint does not shift during the fade.
    image.color = glm::vec4(glm::vec3(saved), 0);
    UiTweens::Color(image, saved, kFadeInSeconds);
    image.SetEnabled(true);
}
