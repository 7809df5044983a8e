#include "platform/render/RenderTarget.h"

#include <GLES3/gl3.h>
#include <cstring>

namespace platform {

RenderTarget::RenderTarget(glm::ivec2 size) : buffer_(size, 0) {
    glViewport(0, 0, size.x, size.y);
}

void RenderTarget::BindWindow(glm::ivec2 windowSize) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowSize.x, windowSize.y);
}

PixelImage RenderTarget::ReadPixels() const {
    const glm::ivec2 size = buffer_.Size();
    PixelImage image(size.x, size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, buffer_.Id());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> bottomUp(image.Bytes().size());
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL rows come bottom-up; pictures are kept top row first.
    size_t row = size_t(size.x) * 4;
    for (int y = 0; y < size.y; ++y)
        std::memcpy(image.Bytes().data() + size_t(y) * row, bottomUp.data() + size_t(size.y - 1 - y) * row,
                    row);
    return image;
}

} // namespace platform
