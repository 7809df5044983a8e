#pragma once
#include "platform/render/PixelImage.h"

#include <glm/vec2.hpp>

namespace platform {

// A framebuffer object on renderbuffers (RGBA8 colour, depth 24 + stencil 8),
// plain or multisampled: what RenderTarget and MultisampleBuffer are made of.
// Needs a GL context for its whole life.
class Framebuffer {
public:
    // samples 0 makes plain buffers; more makes multisampled ones.
    Framebuffer(glm::ivec2 size, int samples);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    glm::ivec2 Size() const { return size_; }
    // The GL name, for reads and blits.
    unsigned Id() const { return framebuffer_; }
    // False when the driver could not make the buffers (a size or sample count beyond its limits).
    bool Complete() const;
    // Draws go here from now on, with the viewport set to the whole buffer.
    void Bind() const;
    // The colour of a framebuffer (by GL name) of that size, top row first.
    static PixelImage ReadPixels(unsigned framebuffer, glm::ivec2 size);

private:
    unsigned Attach(unsigned attachment, unsigned format, int samples);

    glm::ivec2 size_;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depthStencil_ = 0;
};

} // namespace platform
