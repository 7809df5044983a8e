#include "platform/ui/Image.h"

#include "UiFixture.h"
#include "platform/data/NodeTemplate.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A canvas with a red 400x400 image in the middle of a 270x480 screen
// (100x100 pixels, from (85, 190) to (185, 290)).
std::string Scene(const std::string& imageFields) {
    return R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "img", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [400, 400]}},
        {"type": "Image", "fields": {"color": [1, 0, 0, 1])" +
           (imageFields.empty() ? "" : ", " + imageFields) + "}}]}]}]";
}

const glm::u8vec4 kRed{255, 0, 0, 255};

class ImageTest : public testing_support::UiFixture {};

// A radial fill from the bottom, clockwise, sweeps the lower-left quarter first.
TEST_F(ImageTest, RadialFillCoversItsShare) {
    StartUi(Scene(R"("type": "Filled", "fillMethod": "Radial360", "fillAmount": 0.25)"));
    PixelImage image = Render();
    EXPECT_NEAR(double(Count(image, kRed)), 10000 * 0.25, 10000 * 0.02);
    EXPECT_TRUE(Near(image, {110, 215}, kRed));  // lower left
    EXPECT_FALSE(Near(image, {160, 215}, kRed)); // lower right
    EXPECT_FALSE(Near(image, {110, 265}, kRed)); // upper left
    Get<Image>("Canvas/img").fillAmount = 0.75;
    EXPECT_NEAR(double(Count(Render(), kRed)), 10000 * 0.75, 10000 * 0.02);
    Get<Image>("Canvas/img").fillAmount = 0;
    EXPECT_EQ(Count(Render(), kRed), 0u);
}

// Horizontal and vertical fills cut the image from their origin.
TEST_F(ImageTest, LinearFillsCutFromTheirOrigin) {
    StartUi(Scene(R"("type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.3)"));
    auto& image = Get<Image>("Canvas/img");
    PixelImage left = Render();
    EXPECT_NEAR(double(Count(left, kRed)), 3000, 150);
    EXPECT_TRUE(Near(left, {90, 240}, kRed));
    EXPECT_FALSE(Near(left, {180, 240}, kRed));
    image.fillOrigin = 1;
    PixelImage right = Render();
    EXPECT_TRUE(Near(right, {180, 240}, kRed));
    EXPECT_FALSE(Near(right, {90, 240}, kRed));
    image.fillMethod = FillMethod::Vertical;
    image.fillOrigin = 0;
    image.fillAmount = 2; // clamped to whole
    EXPECT_NEAR(double(Count(Render(), kRed)), 10000, 300);
}

// Built-in shapes are drawn per pixel: a circle leaves the corners empty, a
// star its notches; a rounded rect only the very corners; icons ink something.
TEST_F(ImageTest, ShapesDrawTheirOutline) {
    struct Case {
        const char* sprite;
        double share; // of the rect that is covered
        double tolerance;
    } cases[] = {{"shape/rect", 1.0, 0.03},
                 {"shape/circle", 3.14159 / 4, 0.03},
                 {"shape/rounded/100", 1 - (1 - 3.14159 / 4) / 4, 0.03},
                 {"shape/star", 0.26, 0.08},
                 {"icon/check", 0.35, 0.3}};
    StartUi(Scene(""));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        std::string error;
        Get<Image>("Canvas/img").sprite = Sprite::Builtin(c.sprite, error);
        ASSERT_TRUE(error.empty()) << error;
        PixelImage image = Render();
        EXPECT_NEAR(double(Count(image, kRed, 100)) / 10000, c.share, c.tolerance);
        EXPECT_EQ(Near(image, {86, 191}, kRed, 100), std::string(c.sprite) == "shape/rect");
    }
}

// PNG sprites from the content folder are drawn tinted; bad sprite names are load errors.
TEST_F(ImageTest, PngSpritesAndBadNames) {
    PixelImage png(2, 2);
    for (int i = 0; i < 4; ++i) // top row green, bottom row blue
        for (int k = 0; k < 4; ++k)
            png.Bytes()[size_t(i * 4 + k)] = uint8_t(k == 3 ? 255 : (i < 2 ? (k == 1) : (k == 2)) * 255);
    std::string error;
    std::filesystem::create_directories(content_.Root() / "ui");
    ASSERT_TRUE(png.WritePng((content_.Root() / "ui/two.png").string(), error)) << error;
    StartUi(Scene(R"("sprite": "ui/two.png")"));
    Get<Image>("Canvas/img").color = {1, 1, 1, 1};
    PixelImage image = Render();
    EXPECT_TRUE(Near(image, {135, 285}, {0, 255, 0, 255}));
    EXPECT_TRUE(Near(image, {135, 195}, {0, 0, 255, 255}));

    for (const char* bad : {"shape/hexagon", "icon/nothing", "shape/rounded/-4", "ui/missing.png"}) {
        content_.Write("templates/bad.json",
                       "{\"nodes\": [{\"components\": [{\"type\": \"Image\", \"fields\": "
                       "{\"sprite\": \"" +
                           std::string(bad) + "\"}}]}]}");
        GetEngine().Content().ClearCache();
        LoadErrors errors;
        EXPECT_FALSE(GetEngine().Content().Load<NodeTemplate>("templates/bad", errors)) << bad;
        ASSERT_FALSE(errors.empty()) << bad;
        EXPECT_NE(errors.front().ToString().find("/fields/sprite"), std::string::npos)
            << errors.front().ToString();
    }
}

} // namespace
