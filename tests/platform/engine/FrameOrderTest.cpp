#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

std::vector<std::string> journal;

// Writes each step it takes part in into the journal. The node "spawner" makes a node "late" in its
// first physics step, and the node "main" asks for the next scene and destroys "spawner" in frame 2.
class Stepper : public Component {
public:
    void Awake() override { Note("Awake"); }
    void Start() override {
        Note("Start");
        if (GetNode().Name() != "main")
            return;
        StartRoutine(Wait());
        Invoke("Scheduled", 0);
        Tweens::To<Stepper, float>(*this, 0, 1, 1, [](Stepper& s, const float&) { s.Note("tween"); });
    }
    void FixedUpdate() override {
        Note("FixedUpdate");
        if (GetNode().Name() == "spawner" && !spawned_) {
            spawned_ = true;
            World::CreateNode("late")->AddComponent<Stepper>();
        }
    }
    void Update() override {
        Note(std::string("Update") + (Input::PointerPressed() ? " pressed" : ""));
        // Game time already holds this frame's time when the updates run.
        if (GetNode().Name() == "main" && Time::GameTime() < Time::FrameCount() * 0.02 - 1e-6)
            Note("game time behind");
    }
    void LateUpdate() override {
        Note("LateUpdate");
        if (GetNode().Name() == "main" && Time::FrameCount() == 2) {
            World::LoadScene("second");
            if (Node* spawner = FindNode("spawner"))
                World::Destroy(*spawner);
        }
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Scheduled() { Note("scheduled"); }

private:
    Routine Wait() {
        for (;;) {
            co_await NextFrame{};
            Note("routine");
        }
    }
    static Node* FindNode(const std::string& name) {
        for (Stepper* s : World::FindObjectsOfType<Stepper>())
            if (s->GetNode().Name() == name)
                return &s->GetNode();
        return nullptr;
    }
    void Note(const std::string& what) const { journal.push_back(GetNode().Name() + "." + what); }
    bool spawned_ = false;
};

// A system that writes the step of its phase into the journal under its name.
class StepSystem : public EngineSystem {
public:
    StepSystem(SystemPhase phase, std::string name) : EngineSystem(phase), name_(std::move(name)) {}
    void FixedStep(float) override { Note(SystemPhase::Physics, ".FixedStep"); }
    void Animate(float) override {
        if (Phase() != SystemPhase::Physics && Phase() != SystemPhase::Rendering)
            journal.push_back(name_ + ".Animate");
    }
    void Render() override { Note(SystemPhase::Rendering, ".Render"); }
    void Note(SystemPhase phase, const char* step) const {
        if (Phase() == phase)
            journal.push_back(name_ + step);
    }

private:
    std::string name_;
};

} // namespace

SR_REFLECT(Stepper) {
    t.Operation("Scheduled", &Stepper::Scheduled);
}

namespace {

class FrameOrderTest : public testing_support::SceneFixture {};

// Two frames of 0.02 s, one physics step each, walk every step of the frame table in its order; the systems
// were made in the reverse order of their phases and run in the order of the phases.
TEST_F(FrameOrderTest, EveryStepOfTheFrameRunsInTheTablesOrder) {
    content_.Write("project.json", R"({"scenes": ["first", "second"]})");
    content_.Write("scenes/first.json", R"({"nodes": [
        {"name": "main", "components": [{"type": "Stepper"}]},
        {"name": "spawner", "components": [{"type": "Stepper"}]}]})");
    content_.Write("scenes/second.json",
                   R"({"nodes": [{"name": "next", "components": [{"type": "Stepper"}]}]})");
    Engine& engine = StartEngine();
    for (auto [phase, name] : {std::pair{SystemPhase::Rendering, "render"},
                               {SystemPhase::Effects, "effects"},
                               {SystemPhase::Animation, "animation"},
                               {SystemPhase::UiInput, "ui"},
                               {SystemPhase::Ads, "ads"},
                               {SystemPhase::Physics, "physics"}})
        engine.AddSystem(std::make_unique<StepSystem>(phase, name));
    journal.clear();

    Frame(0.02f, {{InputEvent::Kind::PointerDown, {10, 10}, ""}});
    std::vector<std::string> expected = {
        "main.Start",          "spawner.Start", // 3
        "main.FixedUpdate",    "spawner.FixedUpdate",
        "late.Awake",        // 4: made in the step,
        "physics.FixedStep", //    it wakes at once
        "late.Start",        // 5
        "main.Update pressed", "spawner.Update pressed",
        "late.Update pressed", // 1, 2 and 6
        "main.tween",          // 8 (7: all wait a frame)
        "ads.Animate",         "ui.Animate",
        "animation.Animate",   "effects.Animate", // 9
        "main.LateUpdate",     "spawner.LateUpdate",
        "late.LateUpdate", // 10
        "render.Render",   // 11
    };
    EXPECT_EQ(journal, expected);

    journal.clear();
    Frame(0.02f);
    expected = {
        "main.FixedUpdate",  "spawner.FixedUpdate", "late.FixedUpdate",  "physics.FixedStep", // 4
        "main.Update",       "spawner.Update",      "late.Update",                            // 6
        "main.routine",      "main.scheduled",                                                // 7
        "main.tween",                                                                         // 8
        "ads.Animate",       "ui.Animate",          "animation.Animate", "effects.Animate",   // 9
        "main.LateUpdate",   "late.LateUpdate",   // 10: the spawner is gone from main's LateUpdate on
        "render.Render",                          // 11
        "spawner.OnDisable", "spawner.OnDestroy", // 12
        "main.OnDisable",    "main.OnDestroy",      "late.OnDisable",    "late.OnDestroy", // 13: unloaded,
        "next.Awake",                                                                      //     then loaded
    };
    EXPECT_EQ(journal, expected);
}

} // namespace
