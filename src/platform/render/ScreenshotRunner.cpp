#include "platform/render/ScreenshotRunner.h"

#include "platform/core/Engine.h"
#include "platform/debug/ScriptedRun.h"
#include "platform/render/OffscreenView.h"
#include "platform/render/RenderSystem.h"

namespace platform {

bool ScreenshotRunner::Run(Engine& engine, ScriptedRun& run, const ScreenshotOptions& options,
                           std::string& error) {
    if (run.Options().frames < 1) {
        error = "--frames: a screenshot needs at least 1 frame";
        return false;
    }
    auto view = OffscreenView::Open(options.size, error);
    if (!view)
        return false;
    engine.SetScreenSize(options.size);
    RenderSystem& renderer = engine.GetOrAddSystem<RenderSystem>();
    view->Bind();
    // Overlays may bind their own buffers; every frame starts on the target again.
    run.RunAll(engine, [&](int) { view->Bind(); });
    PixelImage picture = view->ReadPixels();
    // The context goes with the view; the renderer makes its GL objects again if another comes.
    renderer.ReleaseGpu();
    return picture.WritePng(options.path, error);
}

} // namespace platform
