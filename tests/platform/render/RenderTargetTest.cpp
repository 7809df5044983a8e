#include "platform/render/RenderTarget.h"

#include "platform/render/GlWindow.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

using namespace platform;

// The offscreen context renders and reads back exactly, rows top first.
TEST(RenderTargetTest, ClearsAndReadsBackTopRowFirst) {
    std::string error;
    auto window = GlWindow::Open({{64, 64}, "test", false, false, false}, error);
    ASSERT_TRUE(window) << error;
    RenderTarget target({32, 16});
    target.Bind();
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Paint the bottom 4 rows green with a scissor.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 32, 4);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    PixelImage image = target.ReadPixels();
    ASSERT_EQ(image.Width(), 32);
    EXPECT_EQ(image.At(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(image.At(31, 15), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(image.At(5, 11), glm::u8vec4(255, 0, 0, 255));
}
