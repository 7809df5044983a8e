/*
 * Works out how a root canvas maps onto the screen. ScaleFactor gives pixels per canvas unit, and
 * RootLayout divides the screen by it to get the rect in canvas units, along with the matrix that
 * leads back to pixels.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/reflect/EnumInfo.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Canvas::Awake() {
    Engine::Current().GetOrAddSystem<UiRenderer>();
    Engine::Current().GetOrAddSystem<UiInput>();
}

// Blended in log space so that a screen twice as wide and half as tall keeps the scale at a match of 0.5.
float Canvas::ScaleFactor(glm::vec2 screen) const {
    // The logarithms below and the division in RootLayout need positive sizes, so a zero or
    // negative one falls back to a scale of 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // For a reference of 1080 x 1920 and a screen of 2160 x 960 the logarithms are 1 and -1, so a
    // match of 0 gives 2, 1 gives 0.5 and 0.5 gives 1.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

RectLayout Canvas::RootLayout(glm::vec2 screen) const {
    const RectTransform* rect = GetNode().GetComponent<RectTransform>();
    const glm::vec2 pivot = rect ? rect->pivot : glm::vec2(0.5f);
    const float scale = ScaleFactor(screen);
    const glm::vec2 size = screen / scale;
    RectLayout out;
    out.min = -pivot * size;
    out.max = (glm::vec2(1) - pivot) * size;
    // Given column by column, with the pivot's pixel position as the translation. At scale 1, a
    // 1080 x 1920 screen and a centred pivot take the corner (-540, -960) to (0, 0).
    out.toScreen = glm::mat3(scale, 0, 0, 0, scale, 0, pivot.x * screen.x, pivot.y * screen.y, 1);
    return out;
}

bool Canvas::IsRootCanvas() const {
    for (const Node* n = GetNode().Parent(); n; n = n->Parent())
        if (n->GetComponent<Canvas>())
            return false;
    return true;
}

} // namespace platform

SR_ENUM(platform::ScreenMatchMode, {{"MatchWidthOrHeight", 0}, {"Expand", 1}});

SR_REFLECT_NAMED(platform::Canvas, "Canvas") {
    using C = platform::Canvas;
    t.Field("referenceResolution", &C::referenceResolution)
        .Field("screenMatchMode", &C::screenMatchMode)
        .Field("matchWidthOrHeight", &C::matchWidthOrHeight)
        .Field("sortingOrder", &C::sortingOrder);
}
