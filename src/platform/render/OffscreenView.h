#pragma once
#include "platform/render/GlWindow.h"
#include "platform/render/MultisampleBuffer.h"
#include "platform/render/RenderTarget.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace platform {

// A hidden GL window with a render target of a fixed size: where screenshots,
// render tests and benchmarks draw, with 4 samples a pixel where the driver
// has them (as the window asks for). Falls back to SDL's offscreen driver
// when no display can be opened.
class OffscreenView {
public:
    // Opens the view; nullptr and a one-line reason in error when it cannot.
    static std::unique_ptr<OffscreenView> Open(glm::ivec2 size, std::string& error);
    ~OffscreenView();

    glm::ivec2 Size() const { return target_->Size(); }
    // Makes the view the place the next frames draw into.
    void Bind() const;
    // What was drawn, top row first.
    PixelImage ReadPixels() const;

private:
    OffscreenView(std::unique_ptr<GlWindow> window, glm::ivec2 size);
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<RenderTarget> target_;
    // Frames draw here when the driver multisamples; nullptr otherwise.
    std::unique_ptr<MultisampleBuffer> multisample_;
};

} // namespace platform
