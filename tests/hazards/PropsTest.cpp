/*
 * Tests three small props in one shared scene: a node that turns by itself, an animator that is
 * replayed on a timer, and an effect node switched on and off by calls. Frames have a fixed step
 * of 1/60 s, so the expected angles and start times can be worked out by hand.
 */
#include "hazards/MolotEvents.h"
#include "hazards/batut.h"
#include "hazards/tv.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/scene/Node.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The small props: a spinner, a hammer with its hit effect, a screen that replays.
class PropsTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        content_.Write(
            "animations/flash.json",
            R"({"length": 0.5, "tracks": [{"property": "scale.x", "curve": {"keys": [[0, 1], [0.5, 2]]}}]})");
        // One controller serves all three animators; its Play state has a clip, half a second
        // long, while Off and hit_fx have none.
        content_.Write(
            "animations/controllers/screen.json",
            R"({"states": [{"name": "Off"}, {"name": "Play", "clip": "animations/flash"}, {"name": "hit_fx"}]})");
        content_.Write("scenes/main.json", R"({"nodes": [
          {"id": "spinner", "rotation": [0, 0, 20], "components": [{"type": "batut", "fields": {"rotate": {"ref": "spinner"}, "speed": 6}}]},
          {"id": "screen", "components": [{"type": "Animator", "fields": {"controller": "animations/controllers/screen"}},
                                          {"type": "tv", "fields": {"animator": {"ref": "screen"}}}]},
          {"id": "hammer", "components": [{"type": "Animator", "fields": {"controller": "animations/controllers/screen"}},
                                          {"type": "MolotEvents", "fields": {"speed": 1.5, "fx": {"ref": "fx"}, "ani": {"ref": "fx"},
                                                                             "molotAnimator": {"ref": "hammer"}}}],
           "children": [{"id": "fx", "active": false, "components": [{"type": "Animator", "fields": {"controller": "animations/controllers/screen"}}]}]}
        ]})");
        StartEngine();
    }
};

TEST_F(PropsTest, TheSpinnerTurnsSpeedSquaredDegreesASecondUntilSpeedTimesTheStepReachesOne) {
    struct Case {
        float speed;
        float perFrame;
        float rollAfter; // from 20 after one frame
    };
    // The step share is speed / 60, held at 1. Yaw gains speed times the share and roll loses that
    // share of itself: at 6 it is 0.1, so yaw gains 0.6 and roll falls from 20 to 18. At 90 the
    // share would be 1.5 but stays 1, giving 90 and a roll of 0.
    for (Case c : {Case{6, 0.6f, 20 * 0.9f}, Case{60, 60, 0}, Case{90, 90, 0}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        batut* b = World::FindObjectOfType<batut>();
        b->speed = c.speed;
        Transform& t = b->rotate->GetTransform();
        t.SetEulerAngles({0, 100, 20});
        Frame(kDt);
        glm::vec3 e = t.EulerAngles();
        EXPECT_NEAR(e.y, 100 + c.perFrame, 1e-3);
        EXPECT_NEAR(e.z, c.rollAfter, 1e-3);
    }
    World::FindObjectOfType<batut>()->speed = 6;
    Transform& t = World::FindObjectOfType<batut>()->rotate->GetTransform();
    t.SetEulerAngles({0, 0, 0});
    Simulate(1);
    // 60 frames of 0.6 degrees make 36; the tolerance allows for one frame more or less.
    EXPECT_NEAR(t.EulerAngles().y, 36, 0.7f);
}

TEST_F(PropsTest, TheScreenReplaysOnTheFirstFrameOfEachInterval) {
    Animator* screen = World::FindObjectOfType<tv>()->animator.Get();
    std::vector<float> starts;
    // Starting at 1 makes the first play count as a start, since its share is below 1.
    float last = 1;
    bool playedThrough = false; // not restarted within its interval
    while (Time::GameTime() < 31) {
        Frame(kDt);
        // The clip lasts 0.5 s, so past 5 s a share of 1 or more shows that it was left to run
        // out.
        playedThrough |= Time::GameTime() > 5 && screen->NormalizedTime() >= 1;
        float share = screen->CurrentState() == "Play" ? screen->NormalizedTime() : 1;
        // The share grows while a clip plays, so a drop marks a restart.
        if (share < last)
            starts.push_back(float(Time::GameTime()));
        last = share;
    }
    EXPECT_TRUE(playedThrough);
    // Starts near 0, 10, 20 and 30 s fall within the 31 s run.
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_NEAR(starts[0], kDt, 1e-4);
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i], 10 * float(i), 3 * kDt);
}

TEST_F(PropsTest, TheHammerRunsAtItsSpeedAndShowsItsHitLeftOrRightAtOneHeight) {
    MolotEvents* hammer = World::FindObjectOfType<MolotEvents>();
    Frame(kDt);
    EXPECT_EQ(hammer->molotAnimator->speed, 1.5f);
    struct Case {
        void (MolotEvents::*event)();
        float x;
    };
    // fx is inactive in the scene and hidden again at the end of each case, so both events have to
    // switch it on themselves.
    for (Case c : {Case{&MolotEvents::EnableLeftFx, -3.1f}, Case{&MolotEvents::EnableRightFx, 3.1f}}) {
        (hammer->*c.event)();
        Node* fx = hammer->fx.Get();
        EXPECT_TRUE(fx->ActiveSelf());
        EXPECT_EQ(fx->GetTransform().LocalPosition(), glm::vec3(c.x, 0.1f, 0));
        EXPECT_EQ(hammer->ani->CurrentState(), "hit_fx");
        hammer->DesableFx();
        EXPECT_FALSE(fx->ActiveSelf());
    }
}

} // namespace
