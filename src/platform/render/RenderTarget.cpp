/*
 * Sets the viewport on creation and again when drawing returns to the window, because binding a
 * framebuffer in GL leaves the viewport unchanged.
 */
#include "platform/render/RenderTarget.h"

#include <GLES3/gl3.h>

namespace platform {

RenderTarget::RenderTarget(glm::ivec2 size) : buffer_(size, 0) {
    glViewport(0, 0, size.x, size.y);
}

void RenderTarget::BindWindow(glm::ivec2 windowSize) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowSize.x, windowSize.y);
}

PixelImage RenderTarget::ReadPixels() const {
    return Framebuffer::ReadPixels(buffer_.Id(), buffer_.Size());
}

} // namespace platform
