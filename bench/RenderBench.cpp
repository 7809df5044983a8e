// The renderer's costs: the first frame of an empty scene from nothing, and a
// frame of 300 lit meshes (with and without a HUD over them) at 1080x1920 offscreen.
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenView.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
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

// A HUD over the scene: 40 images in a grid and 20 labels, drawn by the UI
// renderer through the scene renderer's overlay hook.
void BuildHud(RenderSystem& renderer, Engine& engine) {
    Node* canvas = World::CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
    const char* sprites[] = {"shape/rounded", "shape/circle", "shape/star", "icon/heart"};
    auto add = [&](glm::vec2 position, glm::vec2 size) -> Node& {
        Node* node = canvas->AddChild(std::make_unique<Node>("element"));
        auto* rect = node->AddComponent<RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return *node;
    };
    for (int i = 0; i < 40; ++i) {
        auto* image =
            add({float(i % 5) * 210 - 420, float(i / 5) * 220 - 770}, {190, 190}).AddComponent<Image>();
        std::string error;
        image->sprite = Sprite::Builtin(sprites[i % 4], error);
        image->color = {1, 0.8f - 0.1f * float(i % 4), 0.3f, 0.9f};
    }
    for (int i = 0; i < 20; ++i) {
        auto* text = add({0, float(i) * 88 - 840}, {1000, 80}).AddComponent<Text>();
        text->text = "Level " + std::to_string(i + 1) + " <b>coins</b>";
        text->fontSize = 64;
    }
    UiRenderer& ui = engine.GetOrAddSystem<UiRenderer>();
    renderer.AddOverlay([&renderer, &ui](glm::ivec2 viewport) {
        ui.Draw(viewport);
        renderer.CountDrawCalls(ui.LastDrawCalls());
    });
}

// 300 meshes of five primitive kinds in a 20 x 15 grid under a light, with
// the HUD over them when the argument is 1. The measure is the engine's frame
// (gathering, uniforms, draw submission) plus glFinish, so the GPU's share
// (llvmpipe's threads here) is in the real time but not in this thread's CPU time.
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
    camera->GetTransform().SetPosition({0, 40, -20}); // the whole grid in view
    camera->GetTransform().SetEulerAngles({53, 0, 0});
    World::CreateNode("light")->AddComponent<Light>()->GetTransform().SetEulerAngles({50, 30, 0});
    std::shared_ptr<const Mesh> kinds[] = {
        std::make_shared<Mesh>(MeshPrimitives::Box()), std::make_shared<Mesh>(MeshPrimitives::Sphere()),
        std::make_shared<Mesh>(MeshPrimitives::Cylinder()), std::make_shared<Mesh>(MeshPrimitives::Cone()),
        std::make_shared<Mesh>(MeshPrimitives::Star())};
    for (int i = 0; i < 300; ++i) {
        Node* node = World::CreateNode("mesh");
        node->GetTransform().SetPosition({float(i % 20) * 1.5f - 14, 0, float(i / 20) * 1.5f});
        node->AddComponent<MeshFilter>()->mesh = kinds[i % 5];
        node->AddComponent<MeshRenderer>()->materialColor = {0.3f + 0.1f * float(i % 7), 0.6f, 0.9f, 1};
    }
    RenderSystem& renderer = engine.GetOrAddSystem<RenderSystem>();
    if (state.range(0) == 1)
        BuildHud(renderer, engine);
    view->Bind();
    engine.RunFrame(1.0f / 60.0f); // uploads happen once, outside the measure
    glFinish();
    for (auto _ : state) {
        engine.RunFrame(1.0f / 60.0f);
        glFinish();
    }
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
    state.counters["triangles"] = renderer.Stats().triangles;
    if (const char* picture = std::getenv("SR_RENDER_BENCH_PICTURE")) {
        std::string ignored;
        view->ReadPixels().WritePng(picture, ignored);
    }
}
BENCHMARK(BM_Frame300Meshes1080x1920)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
