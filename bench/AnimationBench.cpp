// Cost of a frame's animation slot: animators posing rigs (steady and
// cross-fading) and particle systems with many live particles.
#include "BenchEngine.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/effects/EffectsSystem.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"

#include <benchmark/benchmark.h>
#include <map>
#include <string>

using namespace platform;

namespace {

// A looping clip with the nine transform channels of a node and of its child "Arm", and one event.
std::string RigClip(float value) {
    std::string tracks;
    for (const char* path : {"", "Arm"})
        for (const char* channel : {"position", "rotation", "scale"})
            for (const char* axis : {"x", "y", "z"})
                tracks += std::string(tracks.empty() ? "" : ",") + R"({"path": ")" + path +
                          R"(", "property": ")" + channel + "." + axis +
                          R"(", "curve": {"keys": [[0, 1], [0.5, )" + std::to_string(value) + "], [1, 1]]}}";
    return R"({"length": 1, "loop": true, "tracks": [)" + tracks +
           R"(], "events": [{"time": 0.5, "operation": "Stop", "component": "ParticleSystem"}]})";
}

const std::map<std::string, std::string>& RigFiles() {
    static const std::map<std::string, std::string> files = {
        {"animations/a.json", RigClip(2)},
        {"animations/b.json", RigClip(3)},
        {"animations/controllers/rig.json",
         R"({"states": [{"name": "A", "clip": "animations/a"}, {"name": "B", "clip": "animations/b"}]})"}};
    return files;
}

// Animators on a node with a child and an event receiver, playing A or, with `fading`, fading into B.
void AnimateRigs(benchmark::State& state, bool fading) {
    BenchEngine b("sr-bench-animation", RigFiles());
    LoadErrors errors;
    auto controller = b.Get().Content().Load<AnimatorController>("animations/controllers/rig", errors);
    std::vector<Animator*> animators;
    for (int i = 0; i < int(state.range(0)); ++i) {
        Node* node = World::CreateNode("rig");
        node->AddChild(std::make_unique<Node>("Arm"));
        node->AddComponent<ParticleSystem>()->playOnAwake = false; // receives the event
        auto* animator = node->AddComponent<Animator>();
        animator->controller = controller;
        animators.push_back(animator);
    }
    AnimatorSystem& system = b.Get().GetOrAddSystem<AnimatorSystem>();
    system.Animate(1.0f / 60);
    if (fading)
        for (Animator* a : animators)
            a->CrossFade("B", 1e6f); // a million lengths: mid-fade for the whole run
    for (auto _ : state)
        system.Animate(1.0f / 60);
    state.counters["per_animator"] =
        benchmark::Counter(double(state.iterations()) * double(animators.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_AnimatorsSteady(benchmark::State& state) {
    AnimateRigs(state, false);
}
void BM_AnimatorsCrossFading(benchmark::State& state) {
    AnimateRigs(state, true);
}
BENCHMARK(BM_AnimatorsSteady)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimatorsCrossFading)->Arg(200)->Unit(benchmark::kMicrosecond);

// Particle systems kept at a steady 500 live particles each (100 a second for 5 s).
void BM_ParticleSystems(benchmark::State& state) {
    BenchEngine b("sr-bench-particles");
    for (int i = 0; i < int(state.range(0)); ++i) {
        auto* fx = World::CreateNode("fx")->AddComponent<ParticleSystem>();
        fx->emissionRate = 100;
        fx->gravity = 1;
        fx->shape = i % 2 ? ParticleShape::Sphere : ParticleShape::Cone;
    }
    EffectsSystem& system = b.Get().GetOrAddSystem<EffectsSystem>();
    for (int i = 0; i < 5 * 60; ++i)
        system.Animate(1.0f / 60);
    for (auto _ : state)
        system.Animate(1.0f / 60);
    double particles = double(state.range(0)) * 500;
    state.counters["per_particle"] = benchmark::Counter(
        double(state.iterations()) * particles, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParticleSystems)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace
