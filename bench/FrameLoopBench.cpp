// The frame loop's own cost per component notification, and cloning a large template.
#include "BenchEngine.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/scene/NodeCloner.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

// Does as little as a component can, so the loop's own cost shows.
class Idle : public Component {
public:
    int frames = 0;
    float speed = 1;
    Handle<Node> target;
    void FixedUpdate() override { benchmark::DoNotOptimize(frames); }
    void Update() override { ++frames; }
    void LateUpdate() override { benchmark::DoNotOptimize(frames); }
};

} // namespace

SR_REFLECT(Idle) {
    t.Field("frames", &Idle::frames).Field("speed", &Idle::speed).Field("target", &Idle::target);
}

namespace {

void BM_FrameLoopPerNotification(benchmark::State& state) {
    BenchEngine b("sr-bench-frame-loop");
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i)
        World::CreateNode("n")->AddComponent<Idle>();
    b.Get().RunFrame(0.02f); // Start runs once, outside the measure
    for (auto _ : state)
        b.Get().RunFrame(0.02f); // exactly one physics step: FixedUpdate, Update, LateUpdate each
    double calls = double(state.iterations()) * count * 3;
    // Seconds per notification call (printed with an SI prefix, e.g. "2.1n").
    state.counters["per_call"] =
        benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoopPerNotification)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A template of 200 nodes: a spine of 20 with 9 leaves each, every node with a component.
std::unique_ptr<Node> MakeTemplate() {
    auto root = std::make_unique<Node>("root");
    root->AttachComponent(std::make_unique<Idle>());
    Node* at = root.get();
    for (int i = 0; i < 20; ++i) {
        Node* spine = at->AddChild(std::make_unique<Node>("spine"));
        spine->AddComponent<Idle>()->target = at;
        for (int j = 0; j < 9 && 1 + i * 10 + j + 1 < 200; ++j)
            spine->AddChild(std::make_unique<Node>("leaf"))->AddComponent<Idle>()->target = spine;
        at = spine;
    }
    return root;
}

void BM_Clone200NodeTemplate(benchmark::State& state) {
    BenchEngine b("sr-bench-frame-loop");
    auto tmpl = MakeTemplate();
    state.counters["nodes"] = double(tmpl->Subtree().size());
    for (auto _ : state) {
        Node* clone = b.Get().Tree().Instantiate(*tmpl);
        benchmark::DoNotOptimize(clone);
        state.PauseTiming();
        World::Destroy(*clone);
        b.Get().Tree().FlushDestroyed();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Clone200NodeTemplate)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
