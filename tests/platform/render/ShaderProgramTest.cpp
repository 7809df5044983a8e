/*
 * Builds the lit, skinned and blend shader pairs and checks that each is valid, then that a broken
 * fragment source gives an invalid program and an error naming the fragment shader.
 */
#include "platform/render/ShaderProgram.h"

#include "platform/render/OffscreenView.h"
#include "platform/render/RenderShaders.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The renderer's own sources build; a broken one is invalid with the compiler's reason.
TEST(ShaderProgramTest, BuildsOrSaysWhy) {
    std::string error;
    // Compiling needs a GL context, so the view is opened first; as the earlier local it also
    // outlives the programs.
    auto view = OffscreenView::Open({8, 8}, error);
    ASSERT_TRUE(view) << error;
    EXPECT_TRUE(ShaderProgram(RenderShaders::kLitVertex, RenderShaders::kLitFragment, error).Valid())
        << error;
    EXPECT_TRUE(ShaderProgram(RenderShaders::kSkinnedVertex, RenderShaders::kLitFragment, error).Valid())
        << error;
    EXPECT_TRUE(ShaderProgram(RenderShaders::kBlendVertex, RenderShaders::kBlendFragment, error).Valid())
        << error;
    ShaderProgram broken(RenderShaders::kLitVertex, "#version 300 es\nvoid main() { nonsense; }\n", error);
    EXPECT_FALSE(broken.Valid());
    EXPECT_NE(error.find("fragment shader"), std::string::npos) << error;
}

} // namespace
