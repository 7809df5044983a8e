#pragma once
#include "platform/core/Clock.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/FrameStats.h"
#include "platform/engine/Random.h"
#include "platform/engine/Tweener.h"
#include "platform/input/InputState.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/scene/SceneTree.h"

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform {

// What an engine starts from.
struct EngineConfig {
    std::filesystem::path contentDir = "content";
    // The persistent data folder (save store, event log); empty: none.
    std::filesystem::path dataDir;
    // The save store writes its file on a thread of its own (the game's runs); off, a save has written the
    // file when it returns.
    bool savesInBackground = false;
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

    // Adds a system, placed after the systems of its phase and those before it; the engine owns it.
    template <class S> S& AddSystem(std::unique_ptr<S> system) {
        S& raw = *system;
        AddSystem(std::type_index(typeid(S)), std::move(system));
        return raw;
    }
    template <class S> S* FindSystem() const {
        return static_cast<S*>(FindSystem(std::type_index(typeid(S))));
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
    using SystemEntry = std::pair<std::type_index, std::unique_ptr<EngineSystem>>;
    void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
    EngineSystem* FindSystem(std::type_index type) const;
    void PlaceSystem(SystemEntry entry);
    // A system made inside another's step waits outside the list being walked,
    // and joins it, in its phase, when the walk is over: it runs from the next pass on.
    template <class F> void ForEachSystem(F&& f) {
        ++walkingSystems_;
        for (const auto& entry : systems_)
            f(*entry.second);
        if (--walkingSystems_ == 0)
            for (SystemEntry& entry : std::exchange(joiningSystems_, {}))
                PlaceSystem(std::move(entry));
    }

    EngineConfig config_;
    Clock clock_;
    InputState input_;
    Random random_;
    ContentLibrary content_;
    RoutineRunner routines_{clock_};
    Tweener tweens_;
    SceneTree tree_{routines_};
    SceneLoader scenes_;
    std::vector<SystemEntry> systems_;
    std::vector<SystemEntry> joiningSystems_;
    int walkingSystems_ = 0;
    bool quit_ = false;
    FrameStats* stats_ = nullptr;
};

} // namespace platform
