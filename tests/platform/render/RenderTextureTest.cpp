#include "platform/render/RenderTexture.h"

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/CameraImage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRenderer.h"
#include "support/RenderFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A main camera looking at a red box, and far off a second camera that draws a yellow box into its own
// texture over a half-clear green.
class RenderTextureTest : public testing_support::RenderFixture {
public:
    void SetUp() override {
        main_ = MakeCamera({0, 0, 1, 1});
        MakeBox({0, 0, 5}, {1, 0, 0, 1});
        Node* far = World::CreateNode("far camera");
        far->GetTransform().SetPosition({100, 0, 0});
        texture_ = far->AddComponent<Camera>();
        texture_->backgroundColor = {0, 1, 0, 0.5f};
        texture_->targetWidth = 32;
        texture_->targetHeight = 16;
        MakeBox({100, 0, 5}, {1, 1, 0, 1});
    }
    static void MakeBox(const glm::vec3& at, const glm::vec4& colour) {
        Node* node = World::CreateNode("box");
        node->GetTransform().SetPosition(at);
        node->AddComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(MeshPrimitives::Box({2, 2, 2}));
        node->AddComponent<MeshRenderer>()->materialColor = colour;
    }
    // The UI drawn over the scene, as the game's program does.
    void DrawUi() {
        Renderer().AddOverlay(
            [this](glm::ivec2 viewport) { GetEngine().GetOrAddSystem<UiRenderer>().Draw(viewport); });
    }
    Camera* main_ = nullptr;
    Camera* texture_ = nullptr;
};

TEST_F(RenderTextureTest, ACameraWithATargetSizeDrawsIntoItsOwnTexture) {
    texture_->GetNode().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), main_) << "a camera that draws into a texture is never the main one";
    PixelImage screen = RenderFrame();
    EXPECT_GT(CountColor(screen, {255, 0, 0, 255}), 100u);
    EXPECT_EQ(CountColor(screen, {255, 255, 0, 255}), 0u);

    const RenderTexture* target = texture_->TargetTexture();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Size(), glm::ivec2(32, 16));
    PixelImage picture = target->ReadPixels();
    EXPECT_EQ(picture.At(16, 8), glm::u8vec4(255, 255, 0, 255));
    EXPECT_EQ(picture.At(0, 0), glm::u8vec4(0, 255, 0, 128)) << "cleared with the background's alpha";
    EXPECT_EQ(CountColor(picture, {255, 0, 0, 255}), 0u);

    texture_->targetWidth = 8;
    texture_->targetHeight = 8;
    RenderFrame();
    ASSERT_NE(texture_->TargetTexture(), nullptr);
    EXPECT_EQ(texture_->TargetTexture()->Size(), glm::ivec2(8, 8)) << "a new size makes a new texture";
}

// A camera image shows the texture in its rect, the right way up, and nothing once its camera is off.
TEST_F(RenderTextureTest, ACameraImageShowsTheTextureInTheUi) {
    DrawUi();
    Node* canvas = World::CreateNode("canvas");
    canvas->AddComponent<Canvas>();
    Node* shown = World::CreateNode("shown");
    shown->SetParent(canvas, false);
    RectTransform* rect = shown->AddComponent<RectTransform>();
    rect->anchorMin = {0.5f, 0.5f};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    shown->AddComponent<CameraImage>()->camera = texture_;
    // The far camera looks down a little, so the box sits in the upper part of its picture.
    texture_->GetNode().GetTransform().SetEulerAngles({10, 0, 0});
    RenderFrame();
    PixelImage screen = RenderFrame();
    PixelImage picture = texture_->TargetTexture()->ReadPixels();
    auto yellowRows = [](const PixelImage& image, int x0, int x1, int y0, int y1) {
        int top = -1, bottom = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (image.At(x, y).r > 200 && image.At(x, y).g > 200 && image.At(x, y).b < 60) {
                    top = top < 0 ? y - y0 : top;
                    bottom = y - y0;
                }
        return std::pair<float, float>(float(top) / float(y1 - y0), float(bottom) / float(y1 - y0));
    };
    auto [pictureTop, pictureBottom] = yellowRows(picture, 0, 32, 0, 16);
    // The image is the screen's top-right quarter (rows from the top: 0 to 80).
    auto [shownTop, shownBottom] = yellowRows(screen, 45, 90, 0, 80);
    ASSERT_GE(pictureTop, 0);
    ASSERT_GE(shownTop, 0) << "the texture shows in the image's rect";
    EXPECT_NEAR(shownTop, pictureTop, 0.1f);
    EXPECT_NEAR(shownBottom, pictureBottom, 0.1f);
    EXPECT_EQ(CountColor(screen, {255, 255, 0, 255}, 60) > 0, true);

    texture_->GetNode().SetActive(false);
    screen = RenderFrame();
    EXPECT_EQ(CountColor(screen, {255, 255, 0, 255}, 60), 0u);
}

// A size the driver cannot make (only code can ask for one past the data's limit) is said once; the camera
// then draws nothing, and the screen's picture is as before.
TEST_F(RenderTextureTest, ATextureTheDriverCannotMakeIsReportedOnceAndDrawsNothing) {
    LogCapture log;
    texture_->targetWidth = 1 << 20;
    RenderFrame();
    PixelImage second = RenderFrame();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be made"));
    EXPECT_EQ(Camera::Main(), main_);
    EXPECT_GT(CountColor(second, {255, 0, 0, 255}), 100u);
    ASSERT_NE(texture_->TargetTexture(), nullptr);
    EXPECT_FALSE(texture_->TargetTexture()->Complete());
}

TEST_F(RenderTextureTest, TargetSizesAreBothSetOrBothZeroWithinTheLimit) {
    struct Case {
        int width, height;
        bool valid;
    };
    const Case cases[] = {{0, 0, true},   {64, 32, true},  {Camera::kMaxTargetSide, 1, true},
                          {0, 32, false}, {-1, -1, false}, {Camera::kMaxTargetSide + 1, 16, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Camera camera;
        camera.targetWidth = c.width;
        camera.targetHeight = c.height;
        EXPECT_EQ(!Camera::CheckFields(camera), c.valid);
    }
}

} // namespace
