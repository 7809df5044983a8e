#include "platform/ui/RectTransform.h"

#include "UiFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A canvas with a parent rect and a white box inside it.
const char* kScene = R"([{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
  "children": [{"name": "parent", "components": [{"type": "RectTransform"}],
    "children": [{"name": "box", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}])";

// The bounds of the lit pixels, in screen pixels with the origin bottom-left: min inclusive, max exclusive.
std::pair<glm::ivec2, glm::ivec2> LitBounds(const PixelImage& image) {
    glm::ivec2 lo(image.Width(), image.Height()), hi(0, 0);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.At(x, y).r > 128) {
                glm::ivec2 p(x, image.Height() - 1 - y);
                lo = glm::min(lo, p);
                hi = glm::max(hi, p + 1);
            }
    return {lo, hi};
}

struct RectCase {
    const char* name;
    // The parent's rect; the default stretches over the whole canvas.
    glm::vec2 parentAnchorMin{0, 0}, parentAnchorMax{1, 1}, parentSize{0, 0};
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    float scale = 1;
    // Expected on the 270x480 screen (canvas units / 4).
    glm::ivec2 screenMin, screenMax;
};

class RectTransformTest : public testing_support::UiFixture {};

// Anchors, pivots, nesting and scale place rects where the layout rules say.
TEST_F(RectTransformTest, AnchorsAndPivotsPlaceRects) {
    const RectCase cases[] = {
        {"centred",
         {0, 0},
         {1, 1},
         {0, 0},
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {400, 200},
         1,
         {85, 215},
         {185, 265}},
        {"bottom-left corner",
         {0, 0},
         {1, 1},
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {40, 80},
         {200, 100},
         1,
         {10, 20},
         {60, 45}},
        {"top-right corner",
         {0, 0},
         {1, 1},
         {0, 0},
         {1, 1},
         {1, 1},
         {1, 1},
         {-40, -40},
         {400, 400},
         1,
         {160, 370},
         {260, 470}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0, 0},
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-80, -160},
         1,
         {10, 20},
         {260, 460}},
        {"horizontal band hung by its top",
         {0, 0},
         {1, 1},
         {0, 0},
         {0, .5f},
         {1, .5f},
         {.5f, 1},
         {0, 100},
         {0, 200},
         1,
         {0, 215},
         {270, 265}},
        {"nested at the parent's corner",
         {.5f, .5f},
         {.5f, .5f},
         {400, 400},
         {1, 0},
         {1, 0},
         {.5f, .5f},
         {0, 0},
         {80, 80},
         1,
         {175, 180},
         {195, 200}},
        {"scaled about its pivot",
         {0, 0},
         {1, 1},
         {0, 0},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {0, 0},
         {100, 100},
         2,
         {135, 240},
         {185, 290}},
    };
    StartUi(kScene);
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& parent = Get<RectTransform>("Canvas/parent");
        parent.anchorMin = c.parentAnchorMin;
        parent.anchorMax = c.parentAnchorMax;
        parent.sizeDelta = c.parentSize;
        auto& box = Get<RectTransform>("Canvas/parent/box");
        box.anchorMin = c.anchorMin;
        box.anchorMax = c.anchorMax;
        box.pivot = c.pivot;
        box.anchoredPosition = c.position;
        box.sizeDelta = c.size;
        box.GetTransform().SetLocalScale({c.scale, c.scale, 1});
        auto [lo, hi] = LitBounds(Render());
        EXPECT_LE(glm::abs(lo.x - c.screenMin.x), 1);
        EXPECT_LE(glm::abs(lo.y - c.screenMin.y), 1);
        EXPECT_LE(glm::abs(hi.x - c.screenMax.x), 1);
        EXPECT_LE(glm::abs(hi.y - c.screenMax.y), 1);
        EXPECT_NEAR(box.ScreenMin().x, c.screenMin.x, 0.01f);
        EXPECT_NEAR(box.ScreenMax().y, c.screenMax.y, 0.01f);
    }
}

// Screen points convert to points of a rect's local space (origin at its
// pivot, canvas units) for a canvas drawn over the screen without a camera.
TEST_F(RectTransformTest, ScreenPointsBecomeLocalPoints) {
    StartUi(kScene);
    auto& canvas = Get<RectTransform>("Canvas");
    EXPECT_EQ(*canvas.ScreenPointToLocalPoint({135, 240}), glm::vec2(0, 0));
    EXPECT_EQ(*canvas.ScreenPointToLocalPoint({0, 0}), glm::vec2(-540, -960));
    EXPECT_EQ(*canvas.ScreenPointToLocalPoint({100, 400}), glm::vec2(400 - 540, 1600 - 960));

    auto& box = Get<RectTransform>("Canvas/parent/box");
    box.pivot = {0, 0};
    box.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // Turned a quarter left about its pivot at the screen's centre: local +x points up the screen.
    glm::vec2 local = *box.ScreenPointToLocalPoint({135, 250});
    EXPECT_NEAR(local.x, 40, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    EXPECT_TRUE(box.ContainsScreenPoint({130, 250}));
    EXPECT_FALSE(box.ContainsScreenPoint({140, 250}));

    box.GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(box.ScreenPointToLocalPoint({135, 250}).has_value());
}

// Setting a size keeps the anchors: a stretched rect gets the size delta that makes it that big.
TEST_F(RectTransformTest, SetSizeKeepsTheAnchors) {
    StartUi(kScene);
    auto& parent = Get<RectTransform>("Canvas/parent");
    parent.anchorMin = parent.anchorMax = {0.5f, 0.5f};
    parent.sizeDelta = {400, 400};
    auto& box = Get<RectTransform>("Canvas/parent/box");
    box.anchorMin = {0, 0.5f};
    box.anchorMax = {1, 0.5f};
    box.SetSize({100, 30});
    EXPECT_EQ(box.sizeDelta, glm::vec2(-300, 30));
    EXPECT_EQ(box.Size(), glm::vec2(100, 30));
}

// The canvas keeps the reference resolution's proportions by matching width, height or a blend.
TEST_F(RectTransformTest, CanvasScalesToTheScreen) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    } cases[] = {{{540, 960}, 0, 0.5f},
                 {{1080, 1920}, 1, 1},
                 {{1080, 960}, 0, 1},
                 {{1080, 960}, 1, 0.5f},
                 {{1080, 960}, 0.5f, 0.70710678f},
                 {{0, 960}, 0, 1}};
    StartUi(kScene);
    auto& canvas = Get<Canvas>("Canvas");
    for (const Case& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
    }
    canvas.matchWidthOrHeight = 1;
    RectLayout root = canvas.RootLayout({1080, 960});
    EXPECT_EQ(root.Size(), glm::vec2(2160, 1920));

    // Expanding, the whole reference rect fits on phones from 9:16 to 9:21, on tablets and on a landscape
    // window: the canvas grows along the screen's longer side.
    canvas.screenMatchMode = ScreenMatchMode::Expand;
    const struct {
        glm::vec2 screen;
        glm::vec2 size;
    } expanding[] = {{{540, 960}, {1080, 1920}},
                     {{1080, 2520}, {1080, 2520}},
                     {{1536, 2048}, {1440, 1920}},
                     {{1920, 1080}, {3413.33f, 1920}}};
    for (const auto& c : expanding) {
        glm::vec2 size = canvas.RootLayout(c.screen).Size();
        EXPECT_NEAR(size.x, c.size.x, 0.01f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(size.y, c.size.y, 0.01f) << c.screen.x << "x" << c.screen.y;
    }
}

} // namespace
