// The renderer's costs: the first frame of an empty scene from nothing, and a
// frame of 300 lit meshes at 1080x1920 offscreen.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenView.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Node.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>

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
        engine.GetOrAddSystem<RenderSystem>();
        view->Bind();
        engine.RunFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(view->ReadPixels());
    }
}
BENCHMARK(BM_FirstFrameOfEmptyScene)->Unit(benchmark::kMillisecond)->Iterations(5);

// 300 meshes of five primitive kinds in a 20 x 15 grid under a light. The
// measure is the engine's frame (gathering, uniforms, draw submission) plus
// glFinish, so the GPU's share (llvmpipe's threads here) is included in the
// real time but not in the CPU time of this thread.
void BM_Frame300Meshes1080x1920(benchmark::State& state) {
    Log::SetConsole(false);
    std::string error;
    auto view = OffscreenView::Open({1080, 1920}, error);
    if (!view) {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine engine(RenderBenchConfig({1080, 1920}));
    engine.Start();
    Node* camera = &engine.Tree().FindObjectOfType<Camera>()->GetNode();
    camera->GetTransform().SetPosition({0, 12, -14});
    camera->GetTransform().SetEulerAngles({35, 0, 0});
    Node::Create("light")->AddComponent<Light>()->GetTransform().SetEulerAngles({50, 30, 0});
    std::shared_ptr<const Mesh> kinds[] = {
        std::make_shared<Mesh>(MeshPrimitives::Box()), std::make_shared<Mesh>(MeshPrimitives::Sphere()),
        std::make_shared<Mesh>(MeshPrimitives::Cylinder()), std::make_shared<Mesh>(MeshPrimitives::Cone()),
        std::make_shared<Mesh>(MeshPrimitives::Star())};
    for (int i = 0; i < 300; ++i) {
        Node* node = Node::Create("mesh");
        node->GetTransform().SetPosition({float(i % 20) * 1.5f - 14, 0, float(i / 20) * 1.5f});
        node->AddComponent<MeshFilter>()->mesh = kinds[i % 5];
        node->AddComponent<MeshRenderer>()->materialColor = {0.3f + 0.1f * float(i % 7), 0.6f, 0.9f, 1};
    }
    RenderSystem& renderer = engine.GetOrAddSystem<RenderSystem>();
    view->Bind();
    engine.RunFrame(1.0f / 60.0f); // uploads happen once, outside the measure
    glFinish();
    for (auto _ : state) {
        engine.RunFrame(1.0f / 60.0f);
        glFinish();
    }
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
    state.counters["triangles"] = renderer.Stats().triangles;
}
BENCHMARK(BM_Frame300Meshes1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
