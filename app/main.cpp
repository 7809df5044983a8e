#include "CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/ContentValidator.h"
#include "platform/render/OffscreenView.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenshotRunner.h"
#include "platform/render/WindowRunner.h"
#include "platform/services/Services.h"
#include "platform/ui/UiRenderer.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <filesystem>

using namespace platform;

namespace {

std::string DefaultDataDir() {
    char* path = SDL_GetPrefPath("", "stretch-rescue");
    std::string dir = path ? path : "";
    SDL_free(path);
    return dir;
}

int Validate(const CommandLine& cl) {
    std::filesystem::path dir = cl.validateDir.empty() ? cl.contentDir : cl.validateDir;
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "validate: %s is not a folder\n", dir.string().c_str());
        return 1;
    }
    LoadErrors errors = ContentValidator::ValidateAll(dir);
    for (const LoadError& e : errors)
        std::printf("%s\n", e.ToString().c_str());
    if (errors.empty())
        std::printf("All content is valid.\n");
    return errors.empty() ? 0 : 1;
}

EngineConfig MakeConfig(const CommandLine& cl) {
    EngineConfig config;
    config.contentDir = cl.contentDir;
    config.dataDir = cl.dataDir.empty() ? DefaultDataDir() : cl.dataDir;
    // Scripted runs repeat by default; play gets a fresh seed unless one is given.
    bool scripted = cl.mode != CommandLine::Mode::Window;
    auto now = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    config.seed = cl.seed ? *cl.seed : (scripted ? 1 : now);
    config.screenSize = cl.size;
    return config;
}

bool Prepare(const CommandLine& cl, ScriptedRun& run) {
    std::vector<std::string> errors;
    if (run.Prepare(cl.run, errors))
        return true;
    for (const auto& e : errors)
        std::fprintf(stderr, "%s\n", e.c_str());
    return false;
}

// Analytics events and saves go into the trace beside the frames and log lines.
void TraceEvents(ScriptedRun& run) {
    Services::Get().analytics.AddListener(
        [&run](const std::string& name, const std::string& payload) { run.Trace().Event(name, payload); });
    Services::Get().saveStore.AddListener([&run](const nlohmann::json& saved) {
        run.Trace().Write({{"save", saved}});
    });
}

// The UI toolkit draws over the 3D pass of every rendered frame.
void DrawUiOver3D(Engine& engine) {
    RenderSystem& render = engine.GetOrAddSystem<RenderSystem>();
    render.AddOverlay([&engine, &render](glm::ivec2 viewport) {
        if (UiRenderer* ui = engine.FindSystem<UiRenderer>()) {
            ui->Draw(viewport);
            render.CountDrawCalls(ui->LastDrawCalls());
        }
    });
}

int Headless(const CommandLine& cl) {
    ScriptedRun run;
    if (!Prepare(cl, run))
        return 2;
    Engine engine(MakeConfig(cl));
    TraceEvents(run);
    if (!engine.Start())
        return 1;
    run.RunAll(engine, [](int) {});
    return 0;
}

int Screenshot(const CommandLine& cl) {
    ScriptedRun run;
    if (!Prepare(cl, run))
        return 2;
    std::string error;
    // The GL context comes first: it must outlive what the engine draws with.
    auto view = OffscreenView::Open(cl.size, error);
    if (!view) {
        std::fprintf(stderr, "--screenshot: %s\n", error.c_str());
        return 1;
    }
    Engine engine(MakeConfig(cl));
    TraceEvents(run);
    if (!engine.Start())
        return 1;
    DrawUiOver3D(engine);
    if (!ScreenshotRunner::Run(engine, run, *view, cl.screenshotFile, error)) {
        std::fprintf(stderr, "--screenshot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int Window(const CommandLine& cl) {
    auto window = WindowRunner::Open({cl.size});
    if (!window)
        return 1;
    Engine engine(MakeConfig(cl));
    if (!engine.Start())
        return 1;
    DrawUiOver3D(engine);
    return window->Run(engine);
}

} // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    if (auto exit = cl.Parse(argc, argv))
        return *exit;
    if (cl.contentDir.empty())
        cl.contentDir = SR_CONTENT_DIR;
    switch (cl.mode) {
    case CommandLine::Mode::Validate:
        return Validate(cl);
    case CommandLine::Mode::Headless:
        return Headless(cl);
    case CommandLine::Mode::Screenshot:
        return Screenshot(cl);
    case CommandLine::Mode::Window:
        return Window(cl);
    }
    return 0;
}
