#include "platform/render/WindowRunner.h"

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputScript.h"
#include "platform/render/GlWindow.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SdlInput.h"
#include "platform/services/Services.h"

#include <SDL.h>
#include <cstdlib>

namespace platform {

namespace {

glm::ivec2 WindowSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
}

// Seconds since the previous call.
class FrameTimer {
public:
    FrameTimer() : last_(SDL_GetPerformanceCounter()) {}
    // Subtracts the integer counters before converting, so precision does not fall as the counter
    // grows. For example, 16,000 ticks at 1,000,000 a second give 0.016. The first lap counts from
    // construction.
    float Lap() {
        uint64_t now = SDL_GetPerformanceCounter();
        float seconds = float(double(now - last_) / double(SDL_GetPerformanceFrequency()));
        last_ = now;
        return seconds;
    }

private:
    uint64_t last_;
};

// Why no window can be shown here, or empty when one can.
std::string DisplayProblem() {
#if defined(__linux__) && !defined(__ANDROID__)
    // Probing would only find SDL's invisible offscreen driver, after noise from the display libraries.
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
#endif
    // A video subsystem that is already up is not initialised again. Past this check video is
    // running, so the driver name read next is not null.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::string("SDL video: ") + SDL_GetError();
    std::string driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy")
        return "SDL's " + driver + " video driver shows nothing";
    return "";
}

} // namespace

std::unique_ptr<WindowRunner> WindowRunner::Open(const WindowRunOptions& options) {
    std::string error = DisplayProblem();
    std::unique_ptr<GlWindow> window;
    if (error.empty()) {
        // Smooth edges where the display offers the samples asked for; plain pixels otherwise.
        if (options.samples > 1)
            window = GlWindow::Open({options.size, options.title, true, true, true, options.samples}, error);
        if (!window)
            window = GlWindow::Open({options.size, options.title, true, true, true, 1}, error);
    }
    if (!window) {
        Log::Error("No window can be opened here (" + error +
                   "); run with --headless, or --screenshot FILE to render frames without a display");
        return nullptr;
    }
    return std::unique_ptr<WindowRunner>(new WindowRunner(std::move(window), options));
}

int WindowRunner::Run(Engine& engine, const InputSource& extra) {
    engine.GetOrAddSystem<RenderSystem>();
    engine.GetOrAddSystem<Audio>().OpenDevice(); // only a window run is heard
    SdlInput input;
    std::vector<InputEvent> events;
    FrameTimer timer;
    bool paused = false;
    glm::ivec2 drawable = window_->DrawableSize();
    engine.SetScreenSize(drawable);
    FrameStats* stats = engine.Stats();
    for (int frame = 0; !engine.QuitRequested() && (frames_ == 0 || frame < frames_);) {
        if (stats)
            stats->BeginFrame();
        SDL_Event e;
        bool quit = false;
        while (SDL_PollEvent(&e)) {
            switch (input.Translate(e, WindowSize(window_->Sdl()), drawable, events)) {
            case SdlInput::Signal::Quit:
                quit = true;
                break;
            case SdlInput::Signal::Resized:
                drawable = window_->DrawableSize();
                engine.SetScreenSize(drawable);
                break;
            case SdlInput::Signal::Pause:
                paused = true;
                // A phone may end the app in the background without a word: saves still being written
                // go to the disk now.
                if (Services* services = engine.FindSystem<Services>())
                    services->saveStore.Flush();
                break;
            case SdlInput::Signal::Resume:
                paused = false;
                // The time spent away is not game time.
                timer.Lap();
                break;
            case SdlInput::Signal::None:
                break;
            }
        }
        if (quit)
            break;
        if (paused) {
            // Input that came meanwhile is kept for the first frame back.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        if (script_) {
            const auto& scripted = script_->EventsFor(uint64_t(frame) + 1);
            events.insert(events.end(), scripted.begin(), scripted.end());
        }
        RenderTarget::BindWindow(drawable);
        if (extra)
            extra(events);
        engine.RunFrame(timer.Lap(), events);
        events.clear();
        engine.EnterPhase(FramePhase::GpuWait);
        window_->SwapBuffers();
        if (stats)
            stats->EndFrame();
        ++frame;
    }
    return 0;
}

} // namespace platform
