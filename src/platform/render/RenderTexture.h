#pragma once
#include "platform/render/PixelImage.h"

#include <glm/vec2.hpp>

namespace platform {

// A framebuffer object whose colour is a texture (RGBA8, linear filtering)
// with a depth and stencil buffer: what a camera with a target size draws
// into, and what the UI then shows. Needs a GL context for its whole life.
class RenderTexture {
public:
    explicit RenderTexture(glm::ivec2 size);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    glm::ivec2 Size() const { return size_; }
    // The GL texture name, for drawing the picture elsewhere.
    unsigned Texture() const { return texture_; }
    // False when the driver could not make the buffers (a size beyond its limits).
    bool Complete() const { return complete_; }
    // Draws go here from now on, with the viewport set to the whole texture.
    void Bind() const;
    // The picture, top row first, alpha kept.
    PixelImage ReadPixels() const;

private:
    glm::ivec2 size_;
    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
    unsigned depthStencil_ = 0;
    bool complete_ = false;
};

} // namespace platform
