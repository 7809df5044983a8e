#include "platform/render/OffscreenView.h"

#include <GLES3/gl3.h>
#include <SDL.h>

namespace platform {

static constexpr int kMaxSide = 8192;
// A frame the GPU has not finished in this long is given up on rather than waited for.
static constexpr GLuint64 kFrameTimeoutNs = 10'000'000'000;

std::unique_ptr<OffscreenView> OffscreenView::Open(glm::ivec2 size, std::string& error, int samples) {
    if (size.x < 1 || size.y < 1 || size.x > kMaxSide || size.y > kMaxSide) {
        error = "the picture size " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                " is outside 1x1 to " + std::to_string(kMaxSide) + "x" + std::to_string(kMaxSide);
        return nullptr;
    }
    // The window only carries the context; a small one does.
    GlWindowOptions options{{64, 64}, "Stretch Rescue", false, false, false};
    auto window = GlWindow::Open(options, error);
    if (!window) {
        // No display here: SDL's offscreen driver renders without one.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        window = GlWindow::Open(options, error);
    }
    if (!window)
        return nullptr;
    std::unique_ptr<OffscreenView> view(new OffscreenView(std::move(window), size, samples));
    if (!view->target_->Complete() || (view->multisample_ && !view->multisample_->Complete())) {
        error = "the GL driver cannot make a " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                " render target";
        return nullptr;
    }
    return view;
}

OffscreenView::OffscreenView(std::unique_ptr<GlWindow> window, glm::ivec2 size, int samples)
    : window_(std::move(window)), target_(std::make_unique<RenderTarget>(size)) {
    if (int supported = MultisampleBuffer::SupportedSamples(samples); supported > 1)
        multisample_ = std::make_unique<MultisampleBuffer>(size, supported);
}

OffscreenView::~OffscreenView() {
    // The fence and the buffers' GL objects go while the window's context still exists.
    if (lastFrame_)
        glDeleteSync(GLsync(lastFrame_));
    multisample_.reset();
    target_.reset();
}

void OffscreenView::Bind() const {
    if (multisample_)
        multisample_->Bind();
    else
        target_->Bind();
}

void OffscreenView::EndFrame() {
    GLsync frame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // The flush also sends this frame on, so the GPU works on it while the next one is made.
    if (lastFrame_) {
        glClientWaitSync(GLsync(lastFrame_), GL_SYNC_FLUSH_COMMANDS_BIT, kFrameTimeoutNs);
        glDeleteSync(GLsync(lastFrame_));
    } else {
        glFlush();
    }
    lastFrame_ = frame;
}

PixelImage OffscreenView::ReadPixels() const {
    if (multisample_)
        multisample_->ResolveInto(*target_);
    return target_->ReadPixels();
}

} // namespace platform
