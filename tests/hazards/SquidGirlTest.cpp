/*
 * Tests a doll that alternates between looking away and watching, and that shoots when the hand
 * moves while she watches. The Hand and Child components are disabled, so the tests set speed,
 * state and attachment themselves, then run frames to a game time counted from the engine start.
 * Shots are counted through a log listener. A shot that lands also changes the hand and the child,
 * so these are put back before another one can show.
 */
#include "hazards/SquidGirl.h"

#include "hand/Child.h"
#include "hand/Hand.h"
#include "platform/core/Log.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "support/SceneFixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kDelay = 1;

// A doll with a one-second half cycle watching a node tagged "Boy", beside a
// bare hand that carries a child: a shot that lands detaches the child.
class SquidGirlTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        content_.Write("scenes/main.json", R"({"nodes": [
          {"id": "hand", "components": [{"type": "Hand", "enabled": false, "fields": {"child": {"ref": "kid"}}}]},
          {"id": "kid", "components": [{"type": "Child", "enabled": false}]},
          {"id": "boy", "tag": "Boy", "position": [0, 0, 3]},
          {"id": "doll", "components": [{"type": "SquidGirl", "fields": {
              "head": {"ref": "head"}, "stopLabel": {"ref": "label"}, "delay": 1, "eye_sprite": {"ref": "head"},
              "eye_1": {"ref": "eye1"}, "eye_2": {"ref": "eye2"}, "target": {"ref": "hit"}, "center": {"ref": "center"}}}],
           "children": [
             {"id": "head", "position": [0, 3, 0], "components": [{"type": "SpriteRenderer", "fields": {"color": [1, 0, 0, 1]}}],
              "children": [
                {"id": "eye1", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false}}]},
                {"id": "eye2", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false}}]}]},
             {"id": "label", "active": false},
             {"id": "hit", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false}}]},
             {"id": "center"}]}
        ]})");
        StartEngine();
        doll = World::FindObjectOfType<SquidGirl>();
        boy = World::FindWithTag("Boy");
        kid = World::FindObjectOfType<Child>(true);
        Carry();
        hits = 0;
    }
    // A landed shot is recognised by its haptics log line. The listener is added here and not in
    // SetUp(), because one test calls SetUp() again for each case and would otherwise count a shot
    // several times.
    SquidGirlTest() {
        listener = Log::AddListener([this](const LogEntry& e) { hits += e.text == "Haptics: warning"; });
    }
    // The listener holds this, so it has to go before the fixture does.
    ~SquidGirlTest() override { Log::RemoveListener(listener); }

    Hand& H() { return *Hand::instance; }
    // The hand takes the child again after a shot, so that every shot shows.
    void Carry() {
        kid->isAttach = true;
        H().state = HandState::backMove;
    }
    void Place(float distance) { boy->GetTransform().SetPosition({0, 0, distance}); }
    // Runs to the given time of the first cycle with the hand at speed.
    void RunTo(float seconds, float speed) {
        // The speed is set even when the time has already passed and no frame runs.
        H().curSpeed = speed;
        while (Now() < seconds - kDt / 2)
            Frame(kDt);
    }
    float Now() { return float(platform::Time::GameTime()); }
    bool Effects() {
        return doll->target->IsPlaying() && doll->eye_1->IsPlaying() && doll->eye_2->IsPlaying();
    }

    SquidGirl* doll = nullptr;
    Node* boy = nullptr;
    Child* kid = nullptr;
    int hits = 0;
    int listener = 0;
};

// With a delay of 1 the label appears at 1 s, watching runs from 1.1 to 2 s, and then the timer
// starts again from 0. The component's enabled flag marks the watching.
TEST_F(SquidGirlTest, TheCycleShowsTheLabelAtDelayWatchesFromATenthLaterAndEndsAtTwiceDelay) {
    Node* label = doll->stopLabel.Get();
    RunTo(kDelay - 2 * kDt, 0);
    EXPECT_FALSE(label->ActiveSelf());
    RunTo(kDelay + kDt, 0);
    EXPECT_TRUE(label->ActiveSelf());
    EXPECT_FALSE(doll->enabled);
    RunTo(kDelay + 0.1f + 2 * kDt, 0);
    EXPECT_TRUE(doll->enabled);
    RunTo(kDelay + 0.75f, 0); // the last copy of the fade in was scheduled a tenth late
    EXPECT_NEAR(doll->eye_sprite->color.a, 0.5f, 1e-4);
    RunTo(2 * kDelay + 2 * kDt, 0);
    EXPECT_FALSE(label->ActiveSelf());
    EXPECT_FALSE(doll->enabled);
    EXPECT_LT(doll->timer, 3 * kDt);
    RunTo(2 * kDelay + 0.4f, 0);
    EXPECT_NEAR(doll->eye_sprite->color.a, 0, 1e-4);
}

// Moving or not, near or far, from the first watched frame to the end of the watching.
TEST_F(SquidGirlTest, SheShootsOnceAMovingHandWhoseWatchedNodeIsInsideSeven) {
    struct Case {
        float distance;
        float speed;
        int shots;
    };
    // The limit of 7 is itself outside, 6.99 is inside. A negative speed counts as moving like a
    // positive one.
    for (Case c : {Case{3, 0, 0}, Case{7, 5, 0}, Case{6.99f, 5, 1}, Case{3, 5, 1}, Case{3, -2, 1}}) {
        SCOPED_TRACE(testing::Message() << "at " << c.distance << " speed " << c.speed);
        // Restarts the engine, so that each case has a new doll and its times count from 0.
        SetUp();
        Place(c.distance);
        RunTo(kDelay + 0.2f, c.speed);
        while (Now() < 2 * kDelay - kDt) {
            // Attaching the child before each frame lets a second shot show; a hand that keeps
            // moving must still be shot just once.
            Carry();
            H().curSpeed = c.speed; // a hit stops the hand; this one keeps going
            Frame(kDt);
        }
        EXPECT_EQ(hits, c.shots);
        EXPECT_EQ(doll->Firing(), c.shots > 0);
    }
}

TEST_F(SquidGirlTest, AHandMovingOnlyInTheFirstTenthAfterTheLabelIsSafe) {
    // The hand stops at 1.09 s, just before watching starts at 1.1.
    RunTo(kDelay + 0.09f, 5);
    RunTo(2 * kDelay - kDt, 0);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(kid->isAttach);
}

TEST_F(SquidGirlTest, AHandSeenMovingThenStoppedIsStillShotWithTheEffects) {
    RunTo(kDelay + 0.15f, 5);
    EXPECT_TRUE(doll->Firing());
    RunTo(kDelay + 0.2f, 0);
    EXPECT_FALSE(doll->Firing());
    EXPECT_EQ(hits, 0);
    // The time limit ends the loop if no shot comes.
    while (hits == 0 && Now() < kDelay + 0.6f)
        Frame(kDt);
    // The hand has stood still since 1.15 s, yet the shot comes about 0.3 s after that.
    EXPECT_NEAR(Now(), kDelay + 0.15f + 0.3f, 2 * kDt);
    EXPECT_FALSE(kid->isAttach);
    EXPECT_EQ(H().state, HandState::stop);
    EXPECT_TRUE(Effects());
    // Seen again within the same watching: a second shot.
    Carry();
    // Moving again from about 1.45 s leaves time for another wait of 0.3 s before watching ends at
    // 2.
    RunTo(kDelay + 0.55f, 5);
    RunTo(kDelay + 0.9f, 5);
    EXPECT_EQ(hits, 2);
}

TEST_F(SquidGirlTest, WhileFiringTheHeadAimsAtTheGroundUnderTheWatchedNodeAndTheTargetFollowsIt) {
    boy->GetTransform().SetPosition({3, 2, 3});
    RunTo(kDelay + 0.2f, 5);
    // The head's own +y axis is its face. The head is at (0, 3, 0) and the ground under the node
    // at (3, 0, 3), so the aim is along (3, -3, 3).
    glm::vec3 face = doll->head->GetTransform().Rotation() * glm::vec3(0, 1, 0);
    glm::vec3 expected = glm::normalize(glm::vec3(3, -3, 3));
    EXPECT_NEAR(glm::dot(face, expected), 1, 1e-4);
    glm::vec3 hit = doll->target->GetTransform().Position();
    // The target sits 1 below the watched node: y is 2 - 1.
    EXPECT_NEAR(glm::distance(hit, glm::vec3(3, 1, 3)), 0, 1e-4);
}

// The first cycle's target is 0: the head goes from 180 the positive way round.
TEST_F(SquidGirlTest, TheHeadTurnsTheShorterWayAndFromHalfARoundUpward) {
    EXPECT_NEAR(doll->head->GetTransform().LocalEulerAngles().z, 180, 1e-3);
    RunTo(0.1f, 0);
    float z = doll->head->GetTransform().LocalEulerAngles().z;
    EXPECT_GT(z, 181);
    EXPECT_LT(z, 360);
    RunTo(kDelay - kDt, 0);
    float facing = std::fmod(doll->HeadRotation(), 360.0f);
    // The angle may end just below 360 or just above 0, so the distance to 0 is taken across the
    // wrap: 359.8 gives 0.2.
    EXPECT_LT(std::min(facing, 360 - facing), 0.5f);
    RunTo(2 * kDelay + 0.9f, 0); // the end of the watching turns her away again
    EXPECT_NEAR(doll->head->GetTransform().LocalEulerAngles().z, 180, 1);
}

TEST_F(SquidGirlTest, WithoutAWatchedNodeSheNeverFiresAndFindsOneThatComesLater) {
    // In range and with a moving hand, the missing tag alone keeps her from firing.
    boy->SetTag("Untagged");
    Place(3);
    RunTo(kDelay + 0.5f, 5);
    EXPECT_FALSE(doll->Firing());
    boy->SetTag("Boy");
    RunTo(kDelay + 0.9f, 5);
    EXPECT_EQ(hits, 1);
    World::Destroy(*boy);
    RunTo(2 * kDelay - kDt, 5); // a destroyed node is looked up again, not read
    EXPECT_EQ(hits, 1);
}

TEST_F(SquidGirlTest, ADollWithoutHerSightCentreIsReportedOnceWithItsPathAndStandsStill) {
    content_.Write("scenes/main.json",
                   R"({"nodes": [{"id": "Level", "children": [{"id": "Doll", "components": [
      {"type": "SquidGirl", "fields": {"head": {"ref": "head"}, "stopLabel": {"ref": "label"}, "delay": 0.5}}],
      "children": [{"id": "head"}, {"id": "label", "active": false}]}]}]})");
    LogCapture log;
    StartEngine();
    // Two seconds are two full cycles at a delay of 0.5, so a report per cycle would show as a
    // second error.
    Simulate(2);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "SquidGirl at Level/Doll: no center; the doll does not watch");
    EXPECT_FALSE(World::FindObjectOfType<SquidGirl>()->stopLabel->ActiveSelf());
}

} // namespace
