// The game as the bot plays it, over every normal template of the real content: the time of a frame's
// logic and physics (headless), and of a whole frame rendered at 540x960 offscreen with its interface,
// reported as the median, the 99th percentile and the worst frame.
#include "bot/AutoPlayer.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/OffscreenView.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiRenderer.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <vector>

using namespace platform;

namespace {

constexpr int kTemplates = 20;
constexpr float kDt = 1.0f / 60.0f;

EngineConfig GameConfig(int level) {
    EngineConfig config;
    config.contentDir = SR_CONTENT_DIR;
    config.dataDir = std::filesystem::temp_directory_path() / ("sr-bot-bench-" + std::to_string(level));
    std::filesystem::remove_all(config.dataDir);
    std::filesystem::create_directories(config.dataDir);
    config.seed = 1;
    return config;
}

void DrawUi(Engine& engine) {
    RenderSystem& render = engine.GetOrAddSystem<RenderSystem>();
    render.AddOverlay([&engine](glm::ivec2 viewport) {
        if (UiRenderer* ui = engine.FindSystem<UiRenderer>())
            ui->Draw(viewport);
    });
}

// Plays one template with the bot to its win; adds each frame's wall time in milliseconds.
void PlayTemplate(int level, const OffscreenView* view, std::vector<double>& frames) {
    Engine engine(GameConfig(level));
    if (!engine.Start())
        return;
    if (view) {
        engine.SetScreenSize(view->Size());
        DrawUi(engine);
        view->Bind();
    }
    AutoPlayer bot({AutoPlayer::Style::Planned, level, level, 120});
    std::vector<InputEvent> events;
    for (int i = 0; i < int(150 / kDt) && !bot.Finished(); ++i) {
        events.clear();
        bot.Frame(events);
        auto start = std::chrono::steady_clock::now();
        engine.RunFrame(kDt, events);
        if (view)
            glFinish();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
}

void Report(benchmark::State& state, std::vector<double> frames) {
    std::sort(frames.begin(), frames.end());
    if (frames.empty())
        return;
    state.counters["frames"] = double(frames.size());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["worst_ms"] = frames.back();
}

void BM_BotLogicAndPhysicsPerFrame(benchmark::State& state) {
    Log::SetConsole(false);
    std::vector<double> frames;
    for (auto _ : state)
        for (int level = 1; level <= kTemplates; ++level)
            PlayTemplate(level, nullptr, frames);
    Report(state, frames);
}
BENCHMARK(BM_BotLogicAndPhysicsPerFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BotRenderedFrame540x960(benchmark::State& state) {
    Log::SetConsole(false);
    std::string error;
    auto view = OffscreenView::Open({540, 960}, error);
    if (!view) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> frames;
    for (auto _ : state)
        for (int level = 1; level <= kTemplates; ++level)
            PlayTemplate(level, view.get(), frames);
    Report(state, frames);
}
BENCHMARK(BM_BotRenderedFrame540x960)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
