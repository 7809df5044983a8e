#include "platform/ui/UiRenderer.h"

#include "UiFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

#include <gtest/gtest.h>
#include <string>

using namespace platform;

namespace {

// A screen of panels, shapes, icons and labels, with an optional extra child of the first panel.
std::string Screen(int images, int texts, const std::string& extra = "") {
    const char* sprites[] = {"shape/rounded", "shape/circle", "shape/star", "icon/heart", "shape/rect"};
    std::string children;
    for (int i = 0; i < images; ++i)
        children +=
            (i ? "," : "") +
            std::string(R"({"components": [{"type": "RectTransform", "fields": {"anchoredPosition": [)") +
            std::to_string(i % 5 * 200 - 400) + ", " + std::to_string(i / 5 * 200 - 700) +
            R"(], "sizeDelta": [180, 180]}}, {"type": "Image", "fields": {"sprite": ")" + sprites[i % 5] +
            R"(", "color": [1, 0.5, 0.2, 1]}}])" +
            (i == 0 && !extra.empty() ? ", \"children\": [" + extra + "]" : "") + "}";
    for (int i = 0; i < texts; ++i)
        children += R"(, {"components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, )" +
                    std::to_string(i * 80 - 800) +
                    R"(], "sizeDelta": [900, 80]}}, {"type": "Text", "fields": {"text": "Label )" +
                    std::to_string(i) + R"( <b>bold</b>", "fontSize": 60}}]})";
    return R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + children + "]}]";
}

class UiRendererTest : public testing_support::UiFixture {};

// Shapes, icons and glyphs share the atlas and one material: a full screen is one draw call.
TEST_F(UiRendererTest, FullScreenDrawsInOneCall) {
    StartUi(Screen(40, 20));
    PixelImage image = Render();
    auto& renderer = GetEngine().GetOrAddSystem<UiRenderer>();
    EXPECT_EQ(renderer.LastDrawCalls(), 1);
    EXPECT_GT(Count(image, {255, 128, 51, 255}, 30), 20000u);
}

// What changes the render state starts a new batch, and only that: a mask's
// write, its children and its pop; a picture sprite.
TEST_F(UiRendererTest, StateChangesSplitBatches) {
    struct Case {
        const char* name;
        std::string extra;
        size_t batches;
    } cases[] = {
        {"plain", "", 1},
        {"mask with two children",
         R"({"components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Mask"}],
            "children": [{"components": [{"type": "RectTransform"}, {"type": "Image"}]},
                         {"components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "in"}}]}]})",
         // before, mask write, children, pop, after
         5},
        {"picture sprite",
         R"({"components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"sprite": "ui/dot.png"}}]})",
         3},
    };
    PixelImage dot(1, 1);
    dot.Bytes() = {255, 255, 255, 255};
    std::string error;
    std::filesystem::create_directories(content_.Root() / "ui");
    ASSERT_TRUE(dot.WritePng((content_.Root() / "ui/dot.png").string(), error)) << error;
    for (const Case& c : cases) {
        StartUi(Screen(10, 2, c.extra));
        EXPECT_EQ(GetEngine().GetOrAddSystem<UiRenderer>().BuildMesh(Tree(), screen_).Batches().size(),
                  c.batches)
            << c.name;
    }
}

// Inactive nodes, disabled graphics, clear graphics and disabled canvases draw nothing.
TEST_F(UiRendererTest, InactiveThingsDrawNothing) {
    StartUi(Screen(3, 1));
    auto& renderer = GetEngine().GetOrAddSystem<UiRenderer>();
    auto quads = [&] { return renderer.BuildMesh(Tree(), screen_).Vertices().size() / 4; };
    const size_t all = quads();
    Find("Canvas").Child(0)->SetActive(false);
    EXPECT_EQ(quads(), all - 1);
    Find("Canvas").Child(1)->GetComponent<Graphic>()->SetEnabled(false);
    EXPECT_EQ(quads(), all - 2);
    // Fainter than the shader shows: left out; a little more: drawn.
    Graphic& faint = *Find("Canvas").Child(2)->GetComponent<Graphic>();
    faint.SetAlpha(0.003f);
    EXPECT_EQ(quads(), all - 3);
    faint.SetAlpha(0.005f);
    EXPECT_EQ(quads(), all - 2);
    Find("Canvas").GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(quads(), 0u);
}

} // namespace
