#pragma once
#include "platform/render/PixelImage.h"

#include <glm/vec2.hpp>

namespace platform {

// A framebuffer object of a fixed size (RGBA8 colour, depth 24 + stencil 8):
// what offscreen frames and render tests draw into and read back.
class RenderTarget {
public:
    explicit RenderTarget(glm::ivec2 size);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    glm::ivec2 Size() const { return size_; }
    // False when the driver could not make the buffers (a size beyond its limits).
    bool Complete() const;
    // Draws go here from now on, with the viewport set to the whole target.
    void Bind() const;
    // Draws go to the window again.
    static void BindWindow(glm::ivec2 windowSize);
    // The colour buffer, top row first.
    PixelImage ReadPixels() const;

private:
    glm::ivec2 size_;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depthStencil_ = 0;
};

} // namespace platform
