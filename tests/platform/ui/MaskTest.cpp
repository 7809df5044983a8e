#include "platform/ui/Mask.h"

#include "UiFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/InvertedMaskImage.h"
#include "platform/ui/SetResolution.h"
#include "platform/ui/UiRenderer.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A circular mask (400 units: 100 pixels across, centred at (135, 240)) with a
// green 800-unit square under it, of the given image type.
std::string Scene(const std::string& imageType, bool nested = false) {
    std::string square = R"({"name": "square", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [800, 800]}},
        {"type": ")" + imageType +
                         R"(", "fields": {"color": [0, 1, 0, 1]}}]})";
    if (nested) // an inner mask that keeps only the right half of the circle
        square = R"({"name": "inner", "components": [
            {"type": "RectTransform", "fields": {"anchoredPosition": [200, 0], "sizeDelta": [400, 800]}},
            {"type": "Image"}, {"type": "Mask", "fields": {"showMaskGraphic": false}}], "children": [)" +
                 square + "]}";
    return R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "mask", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [400, 400]}},
        {"type": "Image", "fields": {"sprite": "shape/circle", "color": [0, 0, 1, 1]}},
        {"type": "Mask", "fields": {"showMaskGraphic": false}}], "children": [)" +
           square + "]}]}]";
}

const glm::u8vec4 kGreen{0, 255, 0, 255};
const glm::ivec2 kCentre{135, 240}, kInsideCircle{165, 240}, kCircleCorner{88, 193}, kOutside{180, 285};

class MaskTest : public testing_support::UiFixture {};

// A plain image under a circular mask shows only inside the circle.
TEST_F(MaskTest, PlainImageShowsInsideTheMask) {
    StartUi(Scene("Image"));
    PixelImage image = Render();
    EXPECT_TRUE(Near(image, kCentre, kGreen));
    EXPECT_TRUE(Near(image, kInsideCircle, kGreen));
    EXPECT_FALSE(Near(image, kCircleCorner, kGreen));
    EXPECT_FALSE(Near(image, kOutside, kGreen));
    EXPECT_NEAR(double(Count(image, kGreen)), 3.14159 * 50 * 50, 200);
}

// An inverted mask image is invisible inside the circle and visible around it.
TEST_F(MaskTest, InvertedMaskImageShowsOutsideTheMask) {
    StartUi(Scene("InvertedMaskImage"));
    PixelImage image = Render();
    EXPECT_FALSE(Near(image, kCentre, kGreen));
    EXPECT_FALSE(Near(image, kInsideCircle, kGreen));
    EXPECT_TRUE(Near(image, kCircleCorner, kGreen));
    EXPECT_TRUE(Near(image, kOutside, kGreen));
    EXPECT_NEAR(double(Count(image, kGreen)), 200 * 200 - 3.14159 * 50 * 50, 200);

    // Its material is a copy of the image's with the comparison "not equal" (6).
    auto& inverted = Get<InvertedMaskImage>("Canvas/mask/square");
    EXPECT_EQ(inverted.MaskDepth(), 1);
    Material material = inverted.GetMaterialForRendering();
    EXPECT_EQ(material.GetInt("_StencilComp"), 6);
    EXPECT_EQ(material.GetInt("_Stencil"), 1);
    EXPECT_EQ(inverted.Image::GetMaterialForRendering().GetInt("_StencilComp"), 3);
}

// Nested masks clip to both shapes, and the stencil is clean again after a mask's children.
TEST_F(MaskTest, NestedMasksClipToBoth) {
    StartUi(Scene("Image", true));
    PixelImage image = Render();
    EXPECT_TRUE(Near(image, kInsideCircle, kGreen));
    EXPECT_FALSE(Near(image, {105, 240}, kGreen)); // left half of the circle
    EXPECT_FALSE(Near(image, kOutside, kGreen));
    EXPECT_NEAR(double(Count(image, kGreen)), 3.14159 * 50 * 50 / 2, 200);
}

// A mask shows its own graphic unless told not to; disabling the mask stops the clipping.
TEST_F(MaskTest, MaskGraphicAndDisabledMask) {
    StartUi(Scene("InvertedMaskImage"));
    Find("Canvas/mask/square").SetActive(false);
    Find("Canvas/mask").GetComponent<Mask>()->showMaskGraphic = true;
    EXPECT_TRUE(Near(Render(), kCentre, {0, 0, 255, 255}));
    Find("Canvas/mask/square").SetActive(true);
    Find("Canvas/mask").GetComponent<Mask>()->SetEnabled(false);
    // Outside any mask an inverted image tests "not equal 0" against a clear stencil: nothing shows.
    EXPECT_EQ(Count(Render(), kGreen), 0u);
}

// The empty resolution component can be placed and changes nothing.
TEST_F(MaskTest, SetResolutionChangesNothing) {
    StartUi(Scene("Image"));
    PixelImage before = Render();
    Find("Canvas").AddComponent<SetResolution>();
    Simulate(0.05f);
    EXPECT_EQ(Render().CountDifferent(before, 0), 0u);
}

} // namespace
