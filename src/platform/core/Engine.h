#pragma once
#include "platform/core/EngineSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/data/ContentLibrary.h"
#include "platform/debug/FrameStats.h"
#include "platform/input/Input.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneTree.h"
#include "platform/tween/Tweener.h"

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace platform {

// What an engine starts from.
struct EngineConfig {
    std::filesystem::path contentDir = "content";
    // The persistent data folder (save store, event log); empty: none.
    std::filesystem::path dataDir;
    uint64_t seed = 0;
    glm::ivec2 screenSize{540, 960};
};

// One running game: the scene tree, time, input, routines, tweens, scene
// loading and the systems, driven one frame at a time. Exactly one engine is
// current at a time; the static facades (Time, Input, Random, World) reach it.
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Loads the first scene of the build list (or the named one) at once.
    bool Start(const std::string& scene = "");
    // Runs one frame that took realSeconds of wall time, with the input that arrived meanwhile.
    void RunFrame(float realSeconds, const std::vector<InputEvent>& events = {});

    SceneTree& Tree() { return tree_; }
    Clock& GetClock() { return clock_; }
    InputState& GetInput() { return input_; }
    Random& Rng() { return random_; }
    ContentLibrary& Content() { return content_; }
    SceneLoader& Scenes() { return scenes_; }
    RoutineRunner& Routines() { return routines_; }
    Tweener& Tweens() { return tweens_; }
    const EngineConfig& Config() const { return config_; }
    glm::ivec2 ScreenSize() const { return config_.screenSize; }
    void SetScreenSize(glm::ivec2 size) { config_.screenSize = size; }

    // Adds a system; the engine owns it.
    template <class S> S& AddSystem(std::unique_ptr<S> system) {
        S& raw = *system;
        systems_.push_back({std::type_index(typeid(S)), std::move(system)});
        return raw;
    }
    template <class S> S* FindSystem() const {
        for (const auto& [type, s] : systems_)
            if (type == std::type_index(typeid(S)))
                return static_cast<S*>(s.get());
        return nullptr;
    }
    // The system of type S, made on first use.
    template <class S> S& GetOrAddSystem() {
        if (S* s = FindSystem<S>())
            return *s;
        return AddSystem(std::make_unique<S>());
    }

    // Asked by Application::Quit, or by a requested scene that cannot be loaded
    // (Scenes().FailedScene()); the program's loop ends after this frame.
    bool QuitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    // Where frame timings go (--stats); nullptr, the default, times nothing.
    void SetStats(FrameStats* stats) { stats_ = stats; }
    FrameStats* Stats() const { return stats_; }
    // The frame's time goes to `phase` from now on, when it is timed.
    void EnterPhase(FramePhase phase) {
        if (stats_)
            stats_->Enter(phase);
    }

private:
    void RunFixedSteps();
    void EndFrame();
    // By index: a system made on first use inside another's step joins the
    // list while it is walked, and runs from the next pass on.
    template <class F> void ForEachSystem(F&& f) {
        for (size_t i = 0, n = systems_.size(); i < n; ++i)
            f(*systems_[i].second);
    }

    EngineConfig config_;
    Clock clock_;
    InputState input_;
    Random random_;
    ContentLibrary content_;
    RoutineRunner routines_;
    Tweener tweens_;
    SceneTree tree_;
    SceneLoader scenes_;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
    bool quit_ = false;
    FrameStats* stats_ = nullptr;
};

} // namespace platform
