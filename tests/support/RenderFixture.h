#pragma once
#include "platform/render/Camera.h"
#include "platform/render/OffscreenView.h"
#include "platform/render/RenderSystem.h"
#include "support/SceneFixture.h"

#include <memory>

namespace testing_support {

// A started engine that renders into an offscreen view of a small size; each
// RenderFrame runs one frame and reads the picture back.
class RenderFixture : public SceneFixture {
public:
    static constexpr glm::ivec2 kSize{90, 160};

    RenderFixture();
    ~RenderFixture() override;

    platform::PixelImage RenderFrame(const std::vector<platform::InputEvent>& events = {});
    platform::RenderSystem& Renderer() { return *renderer_; }
    // A camera at the origin looking along +z, 60° high, with the given background.
    platform::Camera* MakeCamera(const glm::vec4& background = {0, 0, 0, 1});
    // How many pixels are within tolerance of the colour.
    static size_t CountColor(const platform::PixelImage& image, glm::u8vec4 color, int tolerance = 8);

    std::unique_ptr<platform::OffscreenView> view_;
    platform::RenderSystem* renderer_ = nullptr;
};

} // namespace testing_support
