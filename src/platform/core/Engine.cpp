/*
 * Owns the parts of one running game and drives them in a fixed order. The constructor makes the
 * engine current and reads the build list, Start loads a scene, and RunFrame then goes through
 * input and time, fixed steps, updates, animation and rendering. A requested scene change waits
 * for EndFrame, when the other steps of the frame are over.
 */
#include "platform/core/Engine.h"

#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

#include <cassert>

namespace platform {

static Engine* current = nullptr;

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), random_(config_.seed), content_(config_.contentDir) {
    TypeRegistry::Instance().Link();
    assert(!current && "one engine at a time");
    current = this;
    LoadErrors errors;
    if (!scenes_.ReadBuildList(content_, errors))
        for (const LoadError& e : errors)
            Log::Error(e.ToString());
}

Engine::~Engine() {
    // Components go while the systems they belong to still exist.
    tree_.Clear();
    systems_.clear();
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

void Engine::RunFrame(float realSeconds, const std::vector<InputEvent>& events) {
    input_.BeginFrame(events);
    clock_.BeginFrame(realSeconds);
    tree_.RunStart();
    EnterPhase(FramePhase::Physics);
    RunFixedSteps();
    EnterPhase(FramePhase::Logic);
    // Run again because the fixed steps may have added components, which should start before their
    // first update.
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
    // A frame may run several steps or none: 0.05 s gathered gives two steps of 0.02 and leaves
    // 0.01 for later frames. The 1e-9 still counts a sum that rounding left a hair short of a
    // step.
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
    // A second flush, so that objects destroyed by the scene change do not linger into the next
    // frame.
    tree_.FlushDestroyed();
}

} // namespace platform
