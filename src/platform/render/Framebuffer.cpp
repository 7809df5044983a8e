/*
 * Builds an offscreen framebuffer from a colour and a depth-stencil renderbuffer, and copies a
 * framebuffer's pixels into a PixelImage. The constructor makes both buffers through Attach with
 * the same size and sample count but reports no failure, so callers learn of one by asking
 * Complete. The constructor, Complete and Bind all leave this framebuffer bound.
 */
#include "platform/render/Framebuffer.h"

#include <GLES3/gl3.h>
#include <cstring>
#include <vector>

namespace platform {

Framebuffer::Framebuffer(glm::ivec2 size, int samples) : size_(size) {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    colour_ = Attach(GL_COLOR_ATTACHMENT0, GL_RGBA8, samples);
    depthStencil_ = Attach(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, samples);
}

// The new renderbuffer is attached to whatever is bound at GL_FRAMEBUFFER, so the constructor
// binds its own framebuffer before calling this.
unsigned Framebuffer::Attach(unsigned attachment, unsigned format, int samples) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size_.x, size_.y);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, size_.x, size_.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

Framebuffer::~Framebuffer() {
    glDeleteRenderbuffers(1, &depthStencil_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteFramebuffers(1, &framebuffer_);
}

bool Framebuffer::Complete() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void Framebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The viewport belongs to the context, not to the framebuffer, so it has to be set again on
    // each bind.
    glViewport(0, 0, size_.x, size_.y);
}

PixelImage Framebuffer::ReadPixels(unsigned framebuffer, glm::ivec2 size) {
    PixelImage image(size.x, size.y);
    // Only the read binding changes, so draws keep their current target. GL refuses glReadPixels
    // on a multisampled framebuffer; its samples must first be resolved into a plain one.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> bottomUp(image.Bytes().size());
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL rows come bottom-up; pictures are kept top row first.
    size_t row = size_t(size.x) * 4;
    // With a height of 3, picture rows 0, 1 and 2 come from GL rows 2, 1 and 0.
    for (int y = 0; y < size.y; ++y)
        std::memcpy(image.Bytes().data() + size_t(y) * row, bottomUp.data() + size_t(size.y - 1 - y) * row,
                    row);
    return image;
}

} // namespace platform
