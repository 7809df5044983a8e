#include "platform/scene/Node.h"
#include "support/RenderFixture.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class RenderSystemTest : public testing_support::RenderFixture {};

// The frame clears to the main camera's background; overlays draw after the
// scene, in the order added, with the viewport's size, until removed; what
// state they leave does not stop the next frame's clear.
TEST_F(RenderSystemTest, ClearsToTheBackgroundThenRunsOverlays) {
    Camera* camera = MakeCamera({0.2f, 0.4f, 0.6f, 1});
    std::vector<std::string> calls;
    int first = Renderer().AddOverlay([&](glm::ivec2 viewport) {
        calls.push_back("first " + std::to_string(viewport.x) + "x" + std::to_string(viewport.y));
        // Paint the bottom-left quarter, as a UI pass would.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, viewport.x / 2, viewport.y / 2);
        glClearColor(1, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Left on: the next frame's clear must still cover the whole view.
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_NEVER, 1, 0xFF);
    });
    Renderer().AddOverlay([&](glm::ivec2) { calls.push_back("second"); });
    PixelImage image = RenderFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first 90x160", "second"}));
    EXPECT_EQ(CountColor(image, {51, 102, 153, 255}, 2), size_t(90 * 160 * 3 / 4));
    EXPECT_EQ(CountColor(image, {255, 255, 0, 255}, 2), size_t(90 * 160 / 4));
    Renderer().RemoveOverlay(first);
    camera->backgroundColor = {0.6f, 0.4f, 0.2f, 1};
    image = RenderFrame();
    EXPECT_EQ(CountColor(image, {153, 102, 51, 255}, 2), size_t(90 * 160));
}

// Without a camera there is no scene: black, and the overlays still run.
TEST_F(RenderSystemTest, WithoutCameraClearsToBlack) {
    bool overlaid = false;
    Renderer().AddOverlay([&](glm::ivec2) { overlaid = true; });
    PixelImage image = RenderFrame();
    EXPECT_TRUE(overlaid);
    EXPECT_EQ(CountColor(image, {0, 0, 0, 255}, 0), size_t(90 * 160));
}

} // namespace
