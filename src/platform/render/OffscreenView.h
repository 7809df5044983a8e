#pragma once
#include "platform/render/GlWindow.h"
#include "platform/render/RenderTarget.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace platform {

// A hidden GL window with a render target of a fixed size: where screenshots,
// render tests and benchmarks draw. Falls back to SDL's offscreen driver when
// no display can be opened.
class OffscreenView {
public:
    // Opens the view; nullptr and a one-line reason in error when it cannot.
    static std::unique_ptr<OffscreenView> Open(glm::ivec2 size, std::string& error);
    ~OffscreenView();

    glm::ivec2 Size() const { return target_->Size(); }
    // Makes the target the place the next frames draw into.
    void Bind() const { target_->Bind(); }
    // What was drawn, top row first.
    PixelImage ReadPixels() const { return target_->ReadPixels(); }

private:
    OffscreenView(std::unique_ptr<GlWindow> window, glm::ivec2 size);
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<RenderTarget> target_;
};

} // namespace platform
