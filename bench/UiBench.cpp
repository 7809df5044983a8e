// A full-screen UI (40 images, 20 texts) at 1080x1920 offscreen: the CPU cost
// of building its batches, and of a whole draw with the GPU work finished.
#include "BenchEngine.h"
#include "platform/engine/World.h"
#include "platform/render/GlWindow.h"
#include "platform/render/RenderTarget.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace platform;

namespace {

// The parent owns the new node, so the returned reference lasts only as long as that node does.
// Callers reach the node again through GetNode to add the Image or Text that is drawn in the
// rectangle.
RectTransform& AddRect(Node& parent, glm::vec2 position, glm::vec2 size) {
    Node* node = parent.AddChild(std::make_unique<Node>("element"));
    auto* rect = node->AddComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return *rect;
}

// Panels, buttons, round badges, stars and icons in a grid, with labels over them.
void BuildScreen() {
    Node* canvas = World::CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
    const char* sprites[] = {"shape/rounded",    "shape/circle", "shape/star", "icon/heart",
                             "shape/rounded/60", "icon/check",   "shape/rect", "icon/gear"};
    const glm::vec4 colours[] = {{0.98f, 0.55f, 0.2f, 1},
                                 {0.25f, 0.7f, 0.95f, 1},
                                 {1, 0.85f, 0.1f, 1},
                                 {0.95f, 0.3f, 0.4f, 1},
                                 {0.4f, 0.85f, 0.45f, 1}};
    // Five columns 210 apart and eight rows 220 apart, both centred on zero: x runs from -420 to
    // 420 and y from -770 to 770. For i = 7 the column is 2 and the row 1, which gives (0, -550).
    // At 190 a side, neighbours keep gaps of 20 and 30 and never overlap.
    for (int i = 0; i < 40; ++i) {
        RectTransform& rect =
            AddRect(*canvas, {float(i % 5) * 210 - 420, float(i / 5) * 220 - 770}, {190, 190});
        auto* image = rect.GetNode().AddComponent<Image>();
        std::string error;
        // Eight sprites and five colours share no common factor, so the 40 images show each sprite
        // and colour pair exactly once.
        image->sprite = Sprite::Builtin(sprites[i % 8], error);
        image->color = colours[i % 5];
    }
    // Rows are 88 apart and 80 high, from y = -840 to 832, so labels don't overlap one another.
    for (int i = 0; i < 20; ++i) {
        RectTransform& rect = AddRect(*canvas, {0, float(i) * 88 - 840}, {1000, 80});
        auto* text = rect.GetNode().AddComponent<Text>();
        text->text = "Level " + std::to_string(i + 1) + " <color=#FFE040>+25</color> <b>coins</b>";
        text->fontSize = 64;
    }
}

// The GL window comes first: it must outlive the engine's UI renderer.
struct UiBenchSetup {
    // The target is made only when a window opened, and stays null otherwise. This reads window,
    // so window has to be declared before target.
    UiBenchSetup() : window(OpenWindow()), target(window ? std::make_unique<RenderTarget>(kSize) : nullptr) {
        engine.SetScreenSize(kSize);
        BuildScreen();
    }
    static std::unique_ptr<GlWindow> OpenWindow() {
        std::string error;
        // The error text is dropped; a null window is the only sign of failure. The window can be
        // small because drawing goes to the target of kSize.
        return GlWindow::Open({{64, 64}, "ui bench", false, false, false}, error);
    }
    static constexpr glm::ivec2 kSize{1080, 1920};
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<RenderTarget> target;
    BenchEngine bench{"sr-bench-ui"};
    // Refers into bench, so it must be declared after it.
    Engine& engine = bench.Get();
};

void BM_UiBuildMesh(benchmark::State& state) {
    UiBenchSetup b;
    auto& renderer = b.engine.GetOrAddSystem<UiRenderer>();
    size_t batches = 0;
    for (auto _ : state)
        batches = renderer.BuildMesh(b.engine.Tree(), UiBenchSetup::kSize).Batches().size();
    state.counters["batches"] = double(batches);
}
BENCHMARK(BM_UiBuildMesh)->Unit(benchmark::kMicrosecond);

void BM_UiDrawFullScreen(benchmark::State& state) {
    UiBenchSetup b;
    // A non-null window also means that target is non-null, which the Bind below relies on.
    if (!b.window) {
        state.SkipWithError("no GL context");
        return;
    }
    auto& renderer = b.engine.GetOrAddSystem<UiRenderer>();
    b.target->Bind();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.Draw(UiBenchSetup::kSize);
        // Waits until the GL commands are complete; without it the time could cover little more
        // than their submission.
        glFinish();
    }
    state.counters["draw_calls"] = renderer.LastDrawCalls();
    // The picture is read back after the loop, so writing it adds nothing to the measured time.
    if (const char* picture = std::getenv("SR_UI_BENCH_PICTURE")) {
        std::string error;
        b.target->ReadPixels().WritePng(picture, error);
    }
}
BENCHMARK(BM_UiDrawFullScreen)->Unit(benchmark::kMillisecond);

} // namespace
