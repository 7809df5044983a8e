#include "platform/render/WindowRunner.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/GlWindow.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SdlInput.h"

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
    float Lap() {
        uint64_t now = SDL_GetPerformanceCounter();
        float seconds = float(double(now - last_) / double(SDL_GetPerformanceFrequency()));
        last_ = now;
        return seconds;
    }

private:
    uint64_t last_;
};

} // namespace

int WindowRunner::Run(Engine& engine, const WindowRunOptions& options) {
    std::string error;
    auto window = GlWindow::Open({options.size, options.title, true, true, true}, error);
    if (!window) {
        Log::Error("No window can be opened here (" + error +
                   "); run with --headless, or --screenshot FILE to render frames without a display");
        return 1;
    }
    RenderSystem& renderer = engine.GetOrAddSystem<RenderSystem>();
    SdlInput input;
    std::vector<InputEvent> events;
    FrameTimer timer;
    bool paused = false;
    glm::ivec2 drawable = window->DrawableSize();
    engine.SetScreenSize(drawable);
    while (!engine.QuitRequested()) {
        SDL_Event e;
        bool quit = false;
        while (SDL_PollEvent(&e)) {
            switch (input.Translate(e, WindowSize(window->Sdl()), drawable, events)) {
            case SdlInput::Signal::Quit: quit = true; break;
            case SdlInput::Signal::Resized:
                drawable = window->DrawableSize();
                engine.SetScreenSize(drawable);
                break;
            case SdlInput::Signal::Pause: paused = true; break;
            case SdlInput::Signal::Resume:
                paused = false;
                // The time spent away is not game time.
                timer.Lap();
                break;
            case SdlInput::Signal::None: break;
            }
        }
        if (quit)
            break;
        if (paused) {
            // Input that came meanwhile is kept for the first frame back.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        RenderTarget::BindWindow(drawable);
        engine.RunFrame(timer.Lap(), events);
        events.clear();
        window->SwapBuffers();
    }
    renderer.ReleaseGpu();
    return 0;
}

} // namespace platform
