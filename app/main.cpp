#include "CommandLine.h"
#include "bot/AutoPlayer.h"
#include "platform/core/Log.h"
#include "platform/data/ContentValidator.h"
#include "platform/debug/ScreenshotRunner.h"
#include "platform/engine/Engine.h"
#include "platform/render/OffscreenView.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WindowRunner.h"
#include "platform/services/Services.h"
#include "platform/ui/UiRenderer.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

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

// 0 when the run had every scene it asked for; otherwise says which it lacked and gives 1.
int SceneOutcome(Engine& engine, bool started) {
    const std::string& scene = engine.Scenes().FailedScene();
    if (!scene.empty())
        std::fprintf(stderr, "stretch-rescue: the scene \"%s\" cannot be loaded (see the errors above)\n",
                     scene.c_str());
    return started && scene.empty() ? 0 : 1;
}

// 0 when the trace was written whole; otherwise says why not and gives 1.
int TraceOutcome(ScriptedRun& run) {
    std::string error;
    if (run.Finish(error))
        return 0;
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
}

// The player of --autoplay and --levels; nothing when neither is given.
std::unique_ptr<AutoPlayer> MakePlayer(const CommandLine& cl) {
    if (cl.autoplay == CommandLine::Autoplay::Off && cl.firstLevel == 0)
        return nullptr;
    AutoPlayer::Options options;
    options.style = cl.autoplay == CommandLine::Autoplay::Bot    ? AutoPlayer::Style::Planned
                    : cl.autoplay == CommandLine::Autoplay::Hold ? AutoPlayer::Style::Hold
                                                                 : AutoPlayer::Style::None;
    options.firstLevel = cl.firstLevel;
    options.lastLevel = cl.lastLevel;
    auto player = std::make_unique<AutoPlayer>(options);
    player->onResult = [](const LevelResult& r) {
        std::printf("%s\n", r.Line().c_str());
        std::fflush(stdout);
    };
    return player;
}

// The bot plays its levels within the frames of the run, and quits the engine after the last one.
void Attach(AutoPlayer* player, ScriptedRun& run, Engine& engine) {
    if (!player)
        return;
    run.SetInputSource([player, &engine](std::vector<InputEvent>& events) {
        player->Frame(events);
        if (player->Finished())
            engine.RequestQuit();
    });
}

// Frames enough for every level asked for to reach its time limit, with room for the screens between.
int FramesForLevels(const CommandLine& cl, float dt) {
    constexpr double kPerLevel = 150;
    double levels = cl.lastLevel - std::max(1, cl.firstLevel) + 1;
    return int(std::min(2e9, levels * kPerLevel / dt));
}

// 1 when the bot was asked for levels and did not win every one of them, or did not reach the last.
int PlayerOutcome(const AutoPlayer* player, const CommandLine& cl) {
    if (!player || cl.autoplay == CommandLine::Autoplay::Off)
        return 0;
    const auto& results = player->Results();
    bool allWon = std::all_of(results.begin(), results.end(), [](const LevelResult& r) { return r.won; });
    if (cl.lastLevel > 0 && !player->Finished()) {
        std::fprintf(stderr, "stretch-rescue: the run ended before level %d was played\n", cl.lastLevel);
        return 1;
    }
    return allWon ? 0 : 1;
}

int Headless(CommandLine cl) {
    if (cl.run.frames <= 1 && cl.autoplay != CommandLine::Autoplay::Off && cl.lastLevel > 0)
        cl.run.frames = FramesForLevels(cl, cl.run.dt);
    ScriptedRun run;
    if (!Prepare(cl, run))
        return 2;
    auto player = MakePlayer(cl);
    int code = 0;
    {
        // The engine goes first, so the trace also gets what its shutdown logs.
        Engine engine(MakeConfig(cl));
        TraceEvents(run);
        Attach(player.get(), run, engine);
        bool started = engine.Start(cl.scene);
        if (started)
            run.RunAll(engine, [](int) {});
        code = SceneOutcome(engine, started);
    }
    code = std::max(code, PlayerOutcome(player.get(), cl));
    return std::max(code, TraceOutcome(run));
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
    auto player = MakePlayer(cl);
    int code = 0;
    {
        Engine engine(MakeConfig(cl));
        TraceEvents(run);
        Attach(player.get(), run, engine);
        bool started = engine.Start(cl.scene);
        if (started)
            DrawUiOver3D(engine);
        if (started && !ScreenshotRunner::Run(engine, run, *view, cl.screenshotFile, error)) {
            std::fprintf(stderr, "--screenshot: %s\n", error.c_str());
            code = 1;
        }
        code = std::max(code, SceneOutcome(engine, started));
    }
    return std::max(code, TraceOutcome(run));
}

int Window(const CommandLine& cl) {
    auto window = WindowRunner::Open({cl.size});
    if (!window)
        return 1;
    auto player = MakePlayer(cl);
    Engine engine(MakeConfig(cl));
    bool started = engine.Start(cl.scene);
    int code = 0;
    if (started) {
        DrawUiOver3D(engine);
        // In a window the bot plays on as a demo; its lines still go to the terminal.
        WindowRunner::InputSource source;
        if (player)
            source = [&player](std::vector<InputEvent>& events) { player->Frame(events); };
        code = window->Run(engine, source);
    }
    return std::max(code, SceneOutcome(engine, started));
}

// A scene asked for by name must be one of the build list; says which there are when it is not.
bool SceneKnown(const CommandLine& cl) {
    if (cl.scene.empty())
        return true;
    std::ifstream file(std::filesystem::path(cl.contentDir) / "project.json");
    auto project = nlohmann::json::parse(file, nullptr, false, true);
    std::string names;
    if (project.is_object() && project.contains("scenes") && project["scenes"].is_array())
        for (const auto& scene : project["scenes"]) {
            if (scene.is_string() && scene.get<std::string>() == cl.scene)
                return true;
            names += (names.empty() ? "" : ", ") + scene.dump();
        }
    std::fprintf(stderr, "--scene: \"%s\" is not in the build list (%s)\n", cl.scene.c_str(), names.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    if (auto exit = cl.Parse(argc, argv))
        return *exit;
    if (cl.contentDir.empty())
        cl.contentDir = SR_CONTENT_DIR;
    if (!SceneKnown(cl))
        return 2;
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
