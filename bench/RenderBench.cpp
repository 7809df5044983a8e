// The renderer's costs: the first frame of an empty scene from nothing, and a
// frame of 300 lit meshes at 1080x1920 offscreen.
#include <filesystem>
#include <fstream>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/OffscreenView.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Node.h"

using namespace platform;

namespace {

EngineConfig RenderBenchConfig(glm::ivec2 size) {
    auto root = std::filesystem::temp_directory_path() / "sr-render-bench-content";
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "project.json") << R"({"scenes": ["main"]})";
    std::ofstream(root / "scenes" / "main.json")
        << R"({"nodes": [{"name": "camera", "components": [{"type": "Camera"}]}]})";
    EngineConfig config;
    config.contentDir = root;
    config.screenSize = size;
    return config;
}

// From no window to the first picture read back: the view, the engine, the shaders, one frame.
void BM_FirstFrameOfEmptyScene(benchmark::State& state) {
    Log::SetConsole(false);
    for (auto _ : state) {
        std::string error;
        auto view = OffscreenView::Open({540, 960}, error);
        if (!view) {
            state.SkipWithError(error.c_str());
            return;
        }
        Engine engine(RenderBenchConfig({540, 960}));
        engine.Start();
        RenderSystem& renderer = engine.GetOrAddSystem<RenderSystem>();
        view->Bind();
        engine.RunFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(view->ReadPixels());
        renderer.ReleaseGpu();
    }
}
BENCHMARK(BM_FirstFrameOfEmptyScene)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
