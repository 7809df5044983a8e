/*
 * Plays a scripted run with an offscreen view bound as the render target, then saves what the view
 * holds after the last frame as a PNG.
 */
#include "platform/debug/ScreenshotRunner.h"

#include "platform/debug/ScriptedRun.h"
#include "platform/engine/Engine.h"
#include "platform/render/OffscreenView.h"
#include "platform/render/RenderSystem.h"

#include <GLES3/gl3.h>

namespace platform {

bool ScreenshotRunner::Run(Engine& engine, ScriptedRun& run, OffscreenView& view, const std::string& path,
                           std::string& error) {
    // With 0 frames RunAll would draw nothing, and there would be no picture to save.
    if (run.Options().frames < 1) {
        error = "--frames: a screenshot needs at least 1 frame";
        return false;
    }
    engine.SetScreenSize(view.Size());
    engine.GetOrAddSystem<RenderSystem>();
    view.Bind();
    // Overlays may bind their own buffers; every frame starts on the view again.
    run.RunAll(engine, [&](int) {
        // RunAll calls this before it ends the frame's timing, so the view's work still counts
        // towards the frame.
        engine.EnterPhase(FramePhase::GpuWait);
        view.EndFrame();
        view.Bind();
    });
    return view.ReadPixels().WritePng(path, error);
}

} // namespace platform
