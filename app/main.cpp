#include "CommandLine.h"
#include "bot/AutoPlayer.h"
#include "platform/core/Log.h"
#include "platform/data/ContentValidator.h"
#include "platform/debug/ScreenshotRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameStats.h"
#include "platform/input/InputScript.h"
#include "platform/render/OffscreenView.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WindowRunner.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/Services.h"
#include "platform/ui/UiRenderer.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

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
    config.savesInBackground = true;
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
            engine.EnterPhase(FramePhase::Ui);
            ui->Draw(viewport);
            engine.EnterPhase(FramePhase::Render);
            render.CountDrawCalls(ui->LastDrawCalls());
        }
    });
}

// The preference that holds the window's samples a pixel.
constexpr const char* kMsaaPreference = "msaa";
// Chosen by measurement (docs/performance.md): on a software renderer 4 samples cost more than they show.
constexpr int kDefaultWindowSamples = 0;
// Screenshots keep the smoothest edges unless asked otherwise: they are pictures to look at.
constexpr int kDefaultScreenshotSamples = 4;

// --msaa, else the screenshot default. A shot of the first frame alone is the start-up picture, drawn under
// the opening fade: 4 samples do not change the loading scene's picture at all, and on a software renderer
// they cost more than the rest of the start-up together (docs/performance.md).
int ScreenshotSamples(const CommandLine& cl) {
    if (cl.msaa)
        return *cl.msaa;
    return cl.run.frames == 1 ? 0 : kDefaultScreenshotSamples;
}

// --msaa, else the player's preference, else the default.
int WindowSamples(const CommandLine& cl, const std::string& dataDir) {
    if (cl.msaa)
        return *cl.msaa;
    PreferenceStore preferences(dataDir);
    int samples = preferences.GetInt(kMsaaPreference, kDefaultWindowSamples);
    if (samples == 0 || samples == 2 || samples == 4)
        return samples;
    Log::Error(std::string("preferences: key \"") + kMsaaPreference + "\": expected 0, 2 or 4, found " +
               std::to_string(samples) + "; " + std::to_string(kDefaultWindowSamples) + " applies");
    return kDefaultWindowSamples;
}

// Frame timings for the run when --stats asked for them: empty when not; false when the file cannot be
// written.
bool OpenStats(const CommandLine& cl, std::optional<FrameStats>& stats) {
    if (cl.statsFile.empty())
        return true;
    std::string error;
    if (stats.emplace().Open(cl.statsFile, error))
        return true;
    std::fprintf(stderr, "--stats: %s\n", error.c_str());
    return false;
}

// Writes the timings and prints their summary; 0, or 1 after saying why the file is not whole.
int FinishStats(std::optional<FrameStats>& stats) {
    if (!stats)
        return 0;
    std::printf("%s", stats->Report().c_str());
    std::string error;
    if (stats->Finish(error))
        return 0;
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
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

// Readies a scripted engine: its timings, the trace's events, the bot's input; true when its scene started.
bool StartScripted(Engine& engine, ScriptedRun& run, std::optional<FrameStats>& stats, AutoPlayer* player,
                   const CommandLine& cl) {
    engine.SetStats(stats ? &*stats : nullptr);
    TraceEvents(run);
    Attach(player, run, engine);
    return engine.Start(cl.scene);
}

int Headless(CommandLine cl) {
    if (cl.run.frames <= 1 && cl.autoplay != CommandLine::Autoplay::Off && cl.lastLevel > 0)
        cl.run.frames = FramesForLevels(cl, cl.run.dt);
    ScriptedRun run;
    std::optional<FrameStats> stats;
    if (!Prepare(cl, run) || !OpenStats(cl, stats))
        return 2;
    auto player = MakePlayer(cl);
    int code = 0;
    {
        // The engine goes first, so the trace also gets what its shutdown logs.
        Engine engine(MakeConfig(cl));
        bool started = StartScripted(engine, run, stats, player.get(), cl);
        if (started)
            run.RunAll(engine, [](int) {});
        code = SceneOutcome(engine, started);
    }
    code = std::max(code, PlayerOutcome(player.get(), cl));
    code = std::max(code, FinishStats(stats));
    return std::max(code, TraceOutcome(run));
}

int Screenshot(const CommandLine& cl) {
    ScriptedRun run;
    std::optional<FrameStats> stats;
    if (!Prepare(cl, run) || !OpenStats(cl, stats))
        return 2;
    std::string error;
    // The GL context comes first: it must outlive what the engine draws with.
    auto view = OffscreenView::Open(cl.size, error, ScreenshotSamples(cl));
    if (!view) {
        std::fprintf(stderr, "--screenshot: %s\n", error.c_str());
        return 1;
    }
    auto player = MakePlayer(cl);
    int code = 0;
    {
        Engine engine(MakeConfig(cl));
        bool started = StartScripted(engine, run, stats, player.get(), cl);
        if (started)
            DrawUiOver3D(engine);
        if (started && !ScreenshotRunner::Run(engine, run, *view, cl.screenshotFile, error)) {
            std::fprintf(stderr, "--screenshot: %s\n", error.c_str());
            code = 1;
        }
        code = std::max(code, SceneOutcome(engine, started));
    }
    code = std::max(code, FinishStats(stats));
    return std::max(code, TraceOutcome(run));
}

int Window(const CommandLine& cl) {
    std::optional<FrameStats> stats;
    if (!OpenStats(cl, stats))
        return 2;
    EngineConfig config = MakeConfig(cl);
    WindowRunOptions options;
    options.size = cl.size;
    options.samples = WindowSamples(cl, config.dataDir.string());
    options.frames = cl.windowFrames;
    InputScript script;
    if (!cl.run.inputFile.empty()) {
        std::vector<std::string> errors;
        if (!script.Load(cl.run.inputFile, errors)) {
            for (const auto& e : errors)
                std::fprintf(stderr, "%s\n", e.c_str());
            return 2;
        }
        options.script = &script;
    }
    auto window = WindowRunner::Open(options);
    if (!window)
        return 1;
    auto player = MakePlayer(cl);
    int code = 0;
    {
        Engine engine(config);
        engine.SetStats(stats ? &*stats : nullptr);
        bool started = engine.Start(cl.scene);
        if (started) {
            DrawUiOver3D(engine);
            // In a window the bot plays on as a demo; its lines still go to the terminal.
            WindowRunner::InputSource source;
            if (player)
                source = [&player](std::vector<InputEvent>& events) { player->Frame(events); };
            code = window->Run(engine, source);
        }
        code = std::max(code, SceneOutcome(engine, started));
    }
    return std::max(code, FinishStats(stats));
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
