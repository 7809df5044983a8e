#pragma once
#include "platform/render/Framebuffer.h"
#include "platform/render/PixelImage.h"

#include <glm/vec2.hpp>

namespace platform {

// A framebuffer object of a fixed size (RGBA8 colour, depth 24 + stencil 8):
// what offscreen frames and render tests draw into and read back.
class RenderTarget {
public:
    explicit RenderTarget(glm::ivec2 size);

    glm::ivec2 Size() const { return buffer_.Size(); }
    // False when the driver could not make the buffers (a size beyond its limits).
    bool Complete() const { return buffer_.Complete(); }
    // Draws go here from now on, with the viewport set to the whole target.
    void Bind() const { buffer_.Bind(); }
    // Draws go to the window again.
    static void BindWindow(glm::ivec2 windowSize);
    // The colour buffer, top row first.
    PixelImage ReadPixels() const;

private:
    Framebuffer buffer_;
};

} // namespace platform
