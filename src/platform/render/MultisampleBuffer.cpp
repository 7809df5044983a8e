/*
 * Caps sample counts at the driver's limit and resolves the multisampled picture into a plain
 * target, leaving the multisampled buffer bound for more drawing.
 */
#include "platform/render/MultisampleBuffer.h"

#include "platform/render/RenderTarget.h"

#include <GLES3/gl3.h>
#include <algorithm>

namespace platform {

int MultisampleBuffer::SupportedSamples(int wanted) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return std::min(wanted, int(most));
}

void MultisampleBuffer::ResolveInto(const RenderTarget& target) const {
    target.Bind();
    // Must follow target.Bind(): the blit copies from this binding to the draw one.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, buffer_.Id());
    // A scissor left on would cut the copy.
    glDisable(GL_SCISSOR_TEST);
    const glm::ivec2 size = buffer_.Size();
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    Bind();
}

} // namespace platform
