/*
 * Starts tweens on graphics and rects. Each function hands Tweens::To the target, the property's
 * present value as the start, the end value, the duration and a setter that writes a value back.
 * The setters capture nothing and get their target as an argument.
 */
#include "platform/ui/UiTweens.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

TweenHandle UiTweens::Color(Graphic& graphic, const glm::vec4& to, float duration) {
    return Tweens::To<Graphic, glm::vec4>(graphic, graphic.color, to, duration,
                                          [](Graphic& g, const glm::vec4& c) { g.color = c; });
}

TweenHandle UiTweens::Fade(Graphic& graphic, float to, float duration) {
    // Reads and writes only the alpha, so a change of red, green or blue made meanwhile is kept.
    return Tweens::To<Graphic, float>(graphic, graphic.color.a, to, duration,
                                      [](Graphic& g, const float& a) { g.color.a = a; });
}

TweenHandle UiTweens::Size(RectTransform& rect, const glm::vec2& to, float duration) {
    return Tweens::To<RectTransform, glm::vec2>(
        rect, rect.sizeDelta, to, duration, [](RectTransform& r, const glm::vec2& s) { r.sizeDelta = s; });
}

TweenHandle UiTweens::AnchorPos(RectTransform& rect, const glm::vec2& to, float duration) {
    return Tweens::To<RectTransform, glm::vec2>(
        rect, rect.anchoredPosition, to, duration,
        [](RectTransform& r, const glm::vec2& p) { r.anchoredPosition = p; });
}

TweenHandle UiTweens::AnchorPosX(RectTransform& rect, float to, float duration) {
    // Leaves y alone, unlike AnchorPos, which writes both.
    return Tweens::To<RectTransform, float>(
        rect, rect.anchoredPosition.x, to, duration,
        [](RectTransform& r, const float& x) { r.anchoredPosition.x = x; });
}

} // namespace platform
