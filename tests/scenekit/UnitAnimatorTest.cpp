/*
 * Checks which animator trigger each unit operation sets and when the configured start trigger
 * fires. SetUp only writes the controller; StartWith then writes the scene with the wanted start
 * animation, starts a new engine with the given seed and refreshes both pointers, which are valid
 * for that engine alone. After that the tests run frames and read the animator's current state.
 */
#include "scenekit/UnitAnimator.h"

#include "platform/anim/Animator.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "support/SceneFixture.h"
#include "util/Util.h"

#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A controller whose states are named after the triggers that cut to them.
class UnitAnimatorTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        std::string parameters = R"({"name": "speed", "type": "float"})", states = R"({"name": "Rest"})",
                    transitions;
        // For idle this adds the trigger idle, the state S_idle and a transition to it. The
        // transition names no source state, which lets one operation cut straight from the
        // previous one's state.
        for (const char* trigger : {"idle", "run", "dead", "dance", "walk", "stop"}) {
            parameters += std::string(R"(, {"name": ")") + trigger + R"(", "type": "trigger"})";
            states += std::string(R"(, {"name": "S_)") + trigger + "\"}";
            // Parameters and states already hold an entry and can lead with a comma; the first
            // transition must go without, or the JSON would be malformed.
            transitions += std::string(transitions.empty() ? "" : ",") + R"({"to": "S_)" + trigger +
                           R"(", "conditions": [{"parameter": ")" + trigger + "\"}]}";
        }
        content_.Write("animations/controllers/unit.json", "{\"parameters\": [" + parameters +
                                                               "], \"states\": [" + states +
                                                               "], \"transitions\": [" + transitions + "]}");
    }
    void TearDown() override { Util::SetInstance(nullptr); }

    void StartWith(const std::string& startAnimation, uint64_t seed = 1) {
        content_.Write("scenes/main.json", R"({"nodes": [{"id": "unit", "components": [
            {"type": "Animator", "fields": {"controller": "animations/controllers/unit"}},
            {"type": "UnitAnimator", "fields": {"startAnimation": ")" +
                                               startAnimation + "\"}}]}]}");
        StartEngine(seed);
        unit = World::FindObjectOfType<UnitAnimator>();
        animator = World::FindObjectOfType<Animator>();
    }

    UnitAnimator* unit = nullptr;
    Animator* animator = nullptr;
};

TEST_F(UnitAnimatorTest, EachOperationSetsItsTrigger) {
    StartWith("");
    Frame();
    const std::pair<std::function<void(UnitAnimator&)>, const char*> cases[] = {
        {[](UnitAnimator& u) { u.Run(); }, "S_run"},   {[](UnitAnimator& u) { u.Idle(); }, "S_idle"},
        {[](UnitAnimator& u) { u.Dead(); }, "S_dead"}, {[](UnitAnimator& u) { u.Dance(); }, "S_dance"},
        {[](UnitAnimator& u) { u.Walk(); }, "S_walk"}, {[](UnitAnimator& u) { u.Stop(); }, "S_stop"},
    };
    for (const auto& [operation, state] : cases) {
        operation(*unit);
        // The frame gives the animator a step in which to take the transition.
        Frame();
        EXPECT_EQ(animator->CurrentState(), state);
    }
    unit->SetSpeed(2.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 2.5f);
}

TEST_F(UnitAnimatorTest, StartTriggerFiresOnceWithinASecond) {
    std::vector<double> firedAt;
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        StartWith("run", seed);
        // Stays at -1 if nothing fires, which fails the check for a time above zero.
        double fired = -1;
        int changes = 0;
        std::string last = "Rest";
        // 150 frames are 2.5 s, well past the longest delay, which leaves time for a repeated
        // trigger to show.
        for (int frame = 0; frame < 150; ++frame) {
            Frame();
            if (animator->CurrentState() != last) {
                last = animator->CurrentState();
                ++changes;
                fired = Time::GameTime();
                animator->Play("Rest"); // a second trigger would show as another change
                last = "Rest";
            }
        }
        EXPECT_EQ(changes, 1) << seed;
        EXPECT_GT(fired, 0.0) << seed;
        // Two frames of slack over the one second cover a delay that ends between frames.
        EXPECT_LE(fired, 1.0 + 2.0 / 60) << seed;
        firedAt.push_back(fired);
        // Clears the Util instance before the next seed's engine starts; the test framework calls
        // this once more at the end.
        TearDown();
    }
    EXPECT_NE(firedAt.front(), firedAt.back()) << "the delay is drawn, not fixed";

    StartWith("");
    Simulate(2.0f);
    EXPECT_EQ(animator->CurrentState(), "Rest") << "no start trigger, nothing scheduled";
}

} // namespace
