#pragma once
#include "platform/scene/Component.h"
#include "platform/ui/RectLayout.h"

#include <glm/vec2.hpp>

namespace platform {

// How a canvas scales to a screen of other proportions: matching its width, its height or a blend
// (matchWidthOrHeight), or expanding so that the whole reference resolution fits on any screen.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

// The root of a UI screen, drawn over the whole screen. Its layout is made
// for the reference resolution and scaled to the screen, matching its width
// (matchWidthOrHeight 0), its height (1) or a blend of both, or, expanding,
// by the smaller of the two ratios. Canvases draw in
// ascending sortingOrder, then in tree order; a canvas inside another is laid
// out as a plain element of the outer one.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    int sortingOrder = 0;

    // Makes sure the UI renderer and the UI input step are part of the engine.
    void Awake() override;

    // Screen pixels per canvas unit.
    float ScaleFactor(glm::vec2 screen) const;
    // The canvas rect: the whole screen in canvas units, origin at the pivot of
    // the node's rect (the centre when the node has none).
    RectLayout RootLayout(glm::vec2 screen) const;
    // No canvas above this one.
    bool IsRootCanvas() const;
};

} // namespace platform
