/*
 * Checks that UI tweens carry a colour, size or position from its current value to the target, and
 * that they end with their node. One loop runs a table of cases, each pairing a function that
 * starts a tween with one that reads the value back. Each case starts the scene anew, so no case
 * sees values moved by another.
 */
#include "platform/ui/UiTweens.h"

#include "UiFixture.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// The halfway values in the cases are worked out from these starting ones: position (10, 20), size
// (100, 50) and opaque red.
const char* kScene = R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "img",
    "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [10, 20], "sizeDelta": [100, 50]}},
                   {"type": "Image", "fields": {"color": [1, 0, 0, 1]}}]}]}])";

class UiTweensTest : public testing_support::UiFixture {};

// Each target moves from its value at the start to the end value, halfway at half time with linear easing.
TEST_F(UiTweensTest, TargetsReachTheirEndValues) {
    // Reading into a vec4 lets one check serve colours and 2D values alike; the unused parts are
    // 0.
    struct Case {
        const char* name;
        std::function<TweenHandle(Image&, RectTransform&)> start;
        std::function<glm::vec4(Image&, RectTransform&)> read;
        glm::vec4 half, end;
    } cases[] = {
        {"colour",
         [](Image& i, RectTransform&) {
             return UiTweens::Color(i, {0, 0, 1, 0}, 1);
         },
         [](Image& i, RectTransform&) { return i.color; },
         {0.5f, 0, 0.5f, 0.5f},
         {0, 0, 1, 0}},
        {"alpha",
         [](Image& i, RectTransform&) { return UiTweens::Fade(i, 0, 1); },
         [](Image& i, RectTransform&) { return i.color; },
         {1, 0, 0, 0.5f},
         {1, 0, 0, 0}},
        {"size",
         [](Image&, RectTransform& r) {
             // Halfway from (100, 50) to (300, 150) is (200, 100).
             return UiTweens::Size(r, {300, 150}, 1);
         },
         [](Image&, RectTransform& r) { return glm::vec4(r.sizeDelta, 0, 0); },
         {200, 100, 0, 0},
         {300, 150, 0, 0}},
        {"anchored position",
         [](Image&, RectTransform& r) {
             // Halfway from (10, 20) to (-90, 220) is (-40, 120).
             return UiTweens::AnchorPos(r, {-90, 220}, 1);
         },
         [](Image&, RectTransform& r) { return glm::vec4(r.anchoredPosition, 0, 0); },
         {-40, 120, 0, 0},
         {-90, 220, 0, 0}},
        {"anchored x",
         [](Image&, RectTransform& r) { return UiTweens::AnchorPosX(r, 90, 1); },
         [](Image&, RectTransform& r) { return glm::vec4(r.anchoredPosition, 0, 0); },
         {50, 20, 0, 0},
         {90, 20, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartUi(kScene);
        auto& image = Get<Image>("Canvas/img");
        auto& rect = Get<RectTransform>("Canvas/img");
        bool done = false;
        // Linear easing is what makes the value at half time the plain average of start and end.
        c.start(image, rect).SetEase(Ease::Linear).OnComplete([&] { done = true; });
        Simulate(0.5f, 0.05f);
        const glm::vec4 half = c.read(image, rect);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(half[k], c.half[k], 1e-3f);
        // Now 1.1 s in all, past the 1 s duration, so the end value must be met exactly.
        Simulate(0.6f, 0.05f);
        EXPECT_EQ(c.read(image, rect), c.end);
        EXPECT_TRUE(done);
    }
}

// A tween dies with its image, without completing.
TEST_F(UiTweensTest, DiesWithItsTarget) {
    StartUi(kScene);
    bool done = false;
    UiTweens::Fade(Get<Image>("Canvas/img"), 0, 1).OnComplete([&] { done = true; });
    World::Destroy(Find("Canvas/img"));
    // Longer than the fade, so a tween that outlived the image would have completed by now.
    Simulate(1.5f);
    EXPECT_FALSE(done);
}

} // namespace
