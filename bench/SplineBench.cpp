// Spline evaluation per call (exact and from the cached samples), rebuilding
// the curve after a point moves, and rebuilding the arm's tube for a new clip.
#include "BenchEngine.h"
#include "platform/engine/World.h"
#include "platform/scene/Node.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineMesh.h"
#include "platform/spline/SplinePath.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

using namespace platform;

namespace {

// A winding track about a hundred units long, like a level's path.
std::vector<glm::vec3> Track(int points) {
    std::vector<glm::vec3> out;
    for (int i = 0; i < points; ++i)
        out.push_back({6.0f * std::sin(float(i) * 0.7f), 0.5f * std::sin(float(i) * 0.3f), 5.0f * float(i)});
    return out;
}

// Percents spread over the path in no particular order.
std::vector<double> Percents() {
    std::vector<double> out;
    for (int i = 0; i < 1024; ++i)
        out.push_back(std::fmod(double(i) * 0.618033988749895, 1.0));
    return out;
}

void BM_SplineEvaluateExact(benchmark::State& state) {
    SplinePath path(Track(int(state.range(0))), 10);
    std::vector<double> percents = Percents();
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(path.Evaluate(percents[i++ & 1023]));
}
BENCHMARK(BM_SplineEvaluateExact)->Arg(4)->Arg(20)->Arg(100);

void BM_SplineEvaluateCached(benchmark::State& state) {
    SplinePath path(Track(int(state.range(0))), 10);
    std::vector<double> percents = Percents();
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(path.EvaluateCached(percents[i++ & 1023]));
}
BENCHMARK(BM_SplineEvaluateCached)->Arg(4)->Arg(20)->Arg(100);

// What a trailing arm pays each frame: the points move, the curve and its samples are built again.
void BM_SplineRebuild(benchmark::State& state) {
    std::vector<glm::vec3> points = Track(int(state.range(0)));
    for (auto _ : state) {
        SplinePath path(points, 10);
        benchmark::DoNotOptimize(path.Length());
    }
}
BENCHMARK(BM_SplineRebuild)->Arg(4)->Arg(20);

// What the hand's arm pays each frame: a new clip end, a new tube.
void BM_SplineMeshRebuild(benchmark::State& state) {
    BenchEngine bench("sr-bench-spline");
    Node* arm = World::CreateNode("arm");
    arm->AddComponent<SplineComputer>()->SetPoints(Track(20));
    auto* tube = arm->AddComponent<SplineMesh>();
    tube->sides = int(state.range(0));
    double clip = 0.0;
    for (auto _ : state) {
        clip = clip >= 1.0 ? 0.01 : clip + 0.01;
        tube->clipTo = clip;
        tube->UpdateMesh();
    }
}
BENCHMARK(BM_SplineMeshRebuild)->Arg(8)->Arg(16);

} // namespace
