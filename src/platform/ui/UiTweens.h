#pragma once
#include "platform/tween/Tweens.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace platform {

class Graphic;
class RectTransform;

// The UI's tween targets, each one small function over Tweens::To.
class UiTweens {
public:
    // Colour of an image or text.
    static TweenHandle Color(Graphic& graphic, const glm::vec4& to, float duration);
    // Alpha of an image or text, the rest of its colour kept.
    static TweenHandle Fade(Graphic& graphic, float to, float duration);
    // A rect's size (its sizeDelta).
    static TweenHandle Size(RectTransform& rect, const glm::vec2& to, float duration);
    // A rect's anchored position.
    static TweenHandle AnchorPos(RectTransform& rect, const glm::vec2& to, float duration);
    // The x of a rect's anchored position.
    static TweenHandle AnchorPosX(RectTransform& rect, float to, float duration);
};

} // namespace platform
