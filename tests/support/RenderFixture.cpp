/*
 * Renders engine frames into an offscreen view and reads them back as pixels for tests to count.
 * The view opens before the engine starts and goes after it, and screen and view share one size.
 */
#include "support/RenderFixture.h"

#include "platform/engine/World.h"
#include "platform/scene/Node.h"

#include <cstdlib>

namespace testing_support {

using namespace platform;

RenderFixture::RenderFixture() {
    std::string error;
    view_ = OffscreenView::Open(kSize, error);
    EXPECT_TRUE(view_) << error;
    StartEngine();
    GetEngine().SetScreenSize(kSize);
    renderer_ = &GetEngine().GetOrAddSystem<RenderSystem>();
}

// Left to the base destructor, the engine would outlive view_, since a derived class's members are
// destroyed first.
RenderFixture::~RenderFixture() {
    // The engine's GL objects go before the context that owns them.
    engine_.reset();
    view_.reset();
}

PixelImage RenderFixture::RenderFrame(const std::vector<InputEvent>& events) {
    // The constructor reports a view that failed to open without ending the test, so the result
    // here is an empty image.
    if (!view_)
        return {};
    view_->Bind();
    Frame(1.0f / 60.0f, events);
    return view_->ReadPixels();
}

Camera* RenderFixture::MakeCamera(const glm::vec4& background) {
    Camera* camera = World::CreateNode("camera")->AddComponent<Camera>();
    camera->backgroundColor = background;
    return camera;
}

size_t RenderFixture::CountColor(const PixelImage& image, glm::u8vec4 color, int tolerance) {
    size_t count = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            glm::u8vec4 p = image.At(x, y);
            // Alpha is left out. A tolerance of 8 around 100 accepts 92 to 108.
            bool near = true;
            for (int c = 0; c < 3; ++c)
                near = near && std::abs(int(p[c]) - int(color[c])) <= tolerance;
            count += near;
        }
    return count;
}

} // namespace testing_support
