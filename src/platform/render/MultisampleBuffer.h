#pragma once
#include "platform/render/Framebuffer.h"

#include <glm/vec2.hpp>

namespace platform {

class RenderTarget;

// A multisampled framebuffer (RGBA8 colour, depth 24 + stencil 8) that frames
// draw into for smooth edges, resolved into a plain RenderTarget of the same
// size to be read. Needs a GL context.
class MultisampleBuffer {
public:
    // The most samples up to `wanted` that the driver offers; 1 or less means it offers none.
    static int SupportedSamples(int wanted);

    MultisampleBuffer(glm::ivec2 size, int samples) : buffer_(size, samples) {}

    // False when the driver could not make the buffers.
    bool Complete() const { return buffer_.Complete(); }
    // Draws go here from now on, with the viewport set to the whole buffer.
    void Bind() const { buffer_.Bind(); }
    // Averages the samples into the target's colour buffer.
    void ResolveInto(const RenderTarget& target) const;

private:
    Framebuffer buffer_;
};

} // namespace platform
