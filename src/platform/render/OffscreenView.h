#pragma once
#include "platform/render/GlWindow.h"
#include "platform/render/MultisampleBuffer.h"
#include "platform/render/RenderTarget.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace platform {

// A hidden GL window with a render target of a fixed size: where screenshots,
// render tests and benchmarks draw, with the samples a pixel asked for (4 by
// default) up to what the driver has. Falls back to SDL's offscreen driver
// when no display can be opened.
class OffscreenView {
public:
    // Opens the view; nullptr and a one-line reason in error when it cannot.
    static std::unique_ptr<OffscreenView> Open(glm::ivec2 size, std::string& error, int samples = 4);
    ~OffscreenView();

    glm::ivec2 Size() const { return target_->Size(); }
    // Makes the view the place the next frames draw into.
    void Bind() const;
    // Ends a frame: waits until the GPU is done with the one before, so that the
    // driver never queues more than one frame however long the run.
    void EndFrame();
    // What was drawn, top row first.
    PixelImage ReadPixels() const;

private:
    OffscreenView(std::unique_ptr<GlWindow> window, glm::ivec2 size, int samples);
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<RenderTarget> target_;
    // Frames draw here when the driver multisamples; nullptr otherwise.
    std::unique_ptr<MultisampleBuffer> multisample_;
    // The fence after the last frame's commands; nullptr before the first.
    void* lastFrame_ = nullptr;
};

} // namespace platform
