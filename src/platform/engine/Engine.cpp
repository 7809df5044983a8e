/*
 * Owns the running game and drives it frame by frame. The constructor links the type registry,
 * makes this engine the current one and reads the build list; Start then loads a scene, and
 * RunFrame is called once per frame. A frame takes input and time first, then runs physics steps,
 * component updates, routines, tweens, animation and rendering, and ends by removing destroyed
 * objects and applying a requested scene.
 */
#include "platform/engine/Engine.h"

#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

#include <algorithm>
#include <cassert>

namespace platform {

static Engine* current = nullptr;

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), random_(config_.seed), content_(config_.contentDir) {
    TypeRegistry::Instance().Link();
    assert(!current && "one engine at a time");
    current = this;
    LoadErrors errors;
    // A build list that cannot be read is only logged; the engine is still constructed.
    if (!scenes_.ReadBuildList(content_, errors))
        for (const LoadError& e : errors)
            Log::Error(e.ToString());
}

Engine::~Engine() {
    // Components go while the systems they belong to still exist.
    tree_.Clear();
    systems_.clear();
    // Reset last, so that components and systems torn down above can still reach the engine
    // through Current().
    if (current == this)
        current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

bool Engine::Start(const std::string& scene) {
    if (scenes_.BuildList().empty()) {
        Log::Error("The build list has no scenes");
        return false;
    }
    return scenes_.Load(scene.empty() ? scenes_.BuildList().front() : scene, tree_, content_);
}

void Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
    if (walkingSystems_)
        joiningSystems_.emplace_back(type, std::move(system));
    else
        PlaceSystem({type, std::move(system)});
}

void Engine::PlaceSystem(SystemEntry entry) {
    const SystemPhase phase = entry.second->Phase();
    // upper_bound puts a new system behind those of equal phase: adding Physics to {Physics,
    // Effects} gives {Physics, new, Effects}.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), phase,
                               [](SystemPhase p, const SystemEntry& e) { return p < e.second->Phase(); });
    systems_.insert(at, std::move(entry));
}

EngineSystem* Engine::FindSystem(std::type_index type) const {
    // Waiting systems are searched too, or GetOrAddSystem would make a second one during the same
    // walk.
    for (const auto* list : {&systems_, &joiningSystems_})
        for (const auto& [t, system] : *list)
            if (t == type)
                return system.get();
    return nullptr;
}

void Engine::RunFrame(float realSeconds, const std::vector<InputEvent>& events) {
    input_.BeginFrame(events);
    clock_.BeginFrame(realSeconds);
    tree_.RunStart();
    EnterPhase(FramePhase::Physics);
    RunFixedSteps();
    EnterPhase(FramePhase::Logic);
    // Run again for components that appeared during the physics steps, so that they start before
    // their first Update.
    tree_.RunStart();
    tree_.RunUpdate();
    routines_.Run(clock_.gameTime, clock_.frameCount);
    tweens_.Advance(clock_.deltaTime);
    ForEachSystem([&](EngineSystem& system) { system.Animate(clock_.deltaTime); });
    tree_.RunLateUpdate();
    EnterPhase(FramePhase::Render);
    ForEachSystem([](EngineSystem& system) { system.Render(); });
    EnterPhase(FramePhase::Logic);
    EndFrame();
}

void Engine::RunFixedSteps() {
    // An accumulator of 0.05 runs two steps of 0.02 and keeps 0.01 for later. The tolerance lets a
    // step run when rounding left the sum a hair short.
    while (clock_.fixedAccumulator + 1e-9 >= Clock::kFixedStep) {
        clock_.fixedAccumulator -= Clock::kFixedStep;
        clock_.inFixedStep = true;
        tree_.RunFixedUpdate();
        ForEachSystem([](EngineSystem& system) { system.FixedStep(Clock::kFixedStep); });
        clock_.inFixedStep = false;
    }
}

void Engine::EndFrame() {
    tree_.FlushDestroyed();
    // The run cannot go on without the scene it asked for: it ends instead of running on without it.
    if (scenes_.HasRequest() && !scenes_.ApplyRequest(tree_, content_))
        RequestQuit();
    // Flushed again so that whatever the scene change destroyed does not linger into the next
    // frame.
    tree_.FlushDestroyed();
}

} // namespace platform
