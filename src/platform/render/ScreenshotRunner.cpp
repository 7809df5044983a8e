#include "platform/render/ScreenshotRunner.h"

#include "platform/core/Engine.h"
#include "platform/render/OffscreenView.h"
#include "platform/render/RenderSystem.h"

namespace platform {

bool ScreenshotRunner::Run(Engine& engine, const ScreenshotOptions& options, std::string& error) {
    if (options.frames < 1) {
        error = "a screenshot needs at least 1 frame, got " + std::to_string(options.frames);
        return false;
    }
    if (!(options.dt > 0)) {
        error = "a screenshot needs a frame time above 0";
        return false;
    }
    auto view = OffscreenView::Open(options.size, error);
    if (!view)
        return false;
    engine.SetScreenSize(options.size);
    RenderSystem& renderer = engine.GetOrAddSystem<RenderSystem>();
    for (int frame = 1; frame <= options.frames; ++frame) {
        view->Bind();
        engine.RunFrame(options.dt, options.inputFor ? options.inputFor(uint64_t(frame)) : std::vector<InputEvent>{});
        if (options.afterFrame)
            options.afterFrame(uint64_t(frame));
    }
    PixelImage picture = view->ReadPixels();
    // The context goes with the view; the renderer makes its GL objects again if another comes.
    renderer.ReleaseGpu();
    return picture.WritePng(options.path, error);
}

} // namespace platform
