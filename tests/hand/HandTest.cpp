/*
 * Plays level one frame by frame and checks the hand's states, speed, steering, damage, win and
 * star pay. Each test begins on a freshly booted game. Most then call ReachChild, which runs the
 * hand out to the catch, and go on from backMove with Press, Release or a direct call to Damage.
 * RunUntil puts a time limit on each wait for a state. The tests read and write public fields of
 * the live hand, so a value set between two frames is what the next frame works from.
 */
#include "hand/Hand.h"

#include "flow/FlowFixture.h"
#include "flow/PublicParams.h"
#include "hand/Child.h"
#include "hand/Star.h"
#include "hand/StarDrop.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/LayerTable.h"
#include "platform/scene/Node.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The first level of the real game, played by calling the hand and pressing the pointer.
class HandTest : public testing_support::FlowFixture {
public:
    void SetUp() override { Boot(); }

    Hand& H() { return *Hand::instance; }
    Child& Kid() { return *H().child; }
    SplineFollower& F() { return *H().Follower(); }

    // Runs frames until pred holds; false when it did not within the time.
    bool RunUntil(const std::function<bool()>& pred, float seconds) {
        // The condition is looked at before each frame and once more after the last, so one that
        // comes true in the final frame still counts.
        for (float t = 0; t < seconds; t += kDt) {
            if (pred())
                return true;
            Frame(kDt);
        }
        return pred();
    }
    // One event starts the hold, which then lasts through later frames until Release sends the
    // matching up event. The x of 270 is the point the drag test counts its pixels from.
    void Press() { Frame(kDt, {{InputEvent::Kind::PointerDown, {270, 500}, ""}}); }
    void Release() { Frame(kDt, {{InputEvent::Kind::PointerUp, {270, 500}, ""}}); }
    // Runs the forward run to the end-of-path catch.
    void ReachChild() {
        H().StartGame();
        // ASSERT returns from the function it stands in, so these helpers must return void.
        ASSERT_TRUE(RunUntil([&] { return H().state == HandState::backMove; }, 10));
    }
    // Waits out the shield of the catch without pulling.
    void WaitShield() {
        ASSERT_TRUE(RunUntil([&] { return H().timeShield <= 0; }, 3));
    }
    bool InformerShown() { return Active(Ui().InformerTapToPlay); }
};

TEST_F(HandTest, StartGameStartsTheRunOnlyFromStart) {
    // No frame runs inside the loop, so the state compared is the one StartGame left and not one
    // that an update moved on.
    for (HandState from : {HandState::stop, HandState::forwardMove, HandState::backMove,
                           HandState::prevCatching, HandState::catching, HandState::win}) {
        H().state = from;
        H().StartGame();
        EXPECT_EQ(H().state, from);
        EXPECT_FALSE(F().follow);
    }
    H().state = HandState::start;
    H().StartGame();
    EXPECT_EQ(H().state, HandState::forwardMove);
    Simulate(0.5f);
    double percent = F().Percent();
    H().StartGame(); // a second tap during the run
    Frame(kDt);
    EXPECT_GT(F().Percent(), percent);
    std::vector<Node*> leads;
    // Two StartGame calls have been made by now, and one live cam_target root must remain.
    // Destroyed roots can still be in the list, so they are passed over.
    for (const auto& root : Tree().Roots())
        if (!root->IsDestroyed() && root->Name() == "cam_target")
            leads.push_back(root.get());
    EXPECT_EQ(leads.size(), 1u);
}

TEST_F(HandTest, TheEndOfThePathCatchesTheChildWhereverItIs) {
    // The child is put far off the path, so the catch can only come from reaching the end and not
    // from being near it.
    Kid().GetTransform().SetPosition({40, 0, -30});
    ReachChild();
    EXPECT_GE(F().Percent(), 0.9999);
    EXPECT_TRUE(Kid().IsAttach());
    EXPECT_EQ(H().curSpeed, 0);
    // The shield starts at 2 seconds and may already have run for a frame or so when the state is
    // seen, hence the slack of two frames.
    EXPECT_NEAR(H().timeShield, 2, 2 * kDt);
    EXPECT_TRUE(InformerShown());
    Simulate(0.5f); // nobody pulls: the hand stands
    EXPECT_EQ(H().curSpeed, 0);
    EXPECT_GE(F().Percent(), 0.9999);
}

TEST_F(HandTest, PullingIsHoldingOrWithTheAlternateControlReleasing) {
    struct Case {
        bool alternate;
        bool hold;
        bool pulls;
    };
    // The hand pulls when hold and alternate differ: hold true with alternate false pulls, and
    // both true does not.
    for (Case c : {Case{false, true, true}, Case{false, false, false}, Case{true, true, false},
                   Case{true, false, true}}) {
        SCOPED_TRACE(testing::Message() << "alternate " << c.alternate << " hold " << c.hold);
        // Each case boots again so that speed, percent and hint of the case before do not leak in.
        // The control flag is set after the boot, on the manager that will run.
        Boot();
        Manager().IsAlternateControl = c.alternate;
        ReachChild();
        if (c.hold)
            Press();
        Simulate(0.5f);
        if (c.pulls) {
            EXPECT_GT(H().curSpeed, 0);
            EXPECT_LE(H().curSpeed, H().speedBack);
            EXPECT_LT(F().Percent(), 0.99);
        } else {
            EXPECT_EQ(H().curSpeed, 0);
        }
        if (c.alternate) {
            EXPECT_EQ(InformerShown(), !c.hold); // pressing hides the hint
        }
    }
}

TEST_F(HandTest, ReleasingSlowsAtTheBackAcceleration) {
    ReachChild();
    Press();
    // The exact comparison needs the speed to stop right at speedBack. A ramp that overshot it
    // would never match, and the wait would time out.
    ASSERT_TRUE(RunUntil([&] { return H().curSpeed == H().speedBack; }, 3));
    Release();
    // Read after the release frame, so the difference below covers exactly one frame of slowing,
    // accelerationBack / 60.
    float released = H().curSpeed;
    Frame(kDt);
    EXPECT_NEAR(released - H().curSpeed, H().accelerationBack * kDt, 1e-4);
    ASSERT_TRUE(RunUntil([&] { return H().curSpeed == 0; }, 3));
    EXPECT_EQ(H().state, HandState::backMove);
}

TEST_F(HandTest, DragsTurnTheTipOnlyOnTheWayBackAndAtMostSixtyDegreesOffThePath) {
    // The dot of two unit quaternions is the cosine of half the angle between them, so a dot of
    // 0.866 gives 2 * 30 = 60 degrees. The absolute value is taken because q and -q are the same
    // rotation, and the cap at 1 keeps rounding from making acos return NaN.
    auto offPath = [&] {
        glm::quat path = Transform::LookRotation(H().Computer()->EvaluateForward(F().Percent()));
        float d = std::min(std::abs(glm::dot(path, H().hand->GetTransform().Rotation())), 1.0f);
        return glm::degrees(2 * std::acos(d));
    };
    auto move = [&](float x) { Frame(kDt, {{InputEvent::Kind::PointerMove, {x, 500}, ""}}); };
    float degreesPerPixel = H().mouseSens;
    H().StartGame();
    Simulate(0.2f);
    // Kept to show that pressing and dragging on the way out leave the speed alone as well as the
    // direction.
    float speed = H().curSpeed;
    Press();
    move(270 + 100);
    EXPECT_NEAR(offPath(), 0, 0.1); // the forward run faces along the path
    EXPECT_EQ(H().curSpeed, speed);
    Release();
    ASSERT_TRUE(RunUntil([&] { return H().state == HandState::backMove; }, 10));

    Press();
    move(270 + 100);
    EXPECT_NEAR(offPath(), 100 * degreesPerPixel, 0.1);
    float turned = offPath();
    // The whole move is dropped, not cut down to 60 degrees: the angle must stay what the first
    // 100 pixels made it.
    move(270 + 100 + 200); // past 60 degrees: refused
    EXPECT_NEAR(offPath(), turned, 0.1);
    // One frame leaves 1 - 5/60, about 0.917 of the angle, so 30 degrees would become 27.5.
    Frame(kDt); // held still: back toward the path with factor 5
    EXPECT_NEAR(offPath(), turned * (1 - 5 * kDt), 0.3);
    Release(); // let go: factor 12
    // The bound uses 11 where the factor is 12, which leaves room for rounding: one frame may keep
    // at most 0.817 of the angle, and factor 12 keeps 0.8.
    EXPECT_LT(offPath(), turned * (1 - 5 * kDt) * (1 - 11 * kDt));
}

TEST_F(HandTest, TheWinComesBelowOnePercentAndNotAtIt) {
    ReachChild();
    // Nobody pulls, so the speed is 0 and the frame judges the very percent set here.
    F().SetPercent(0.01);
    Frame(kDt);
    EXPECT_EQ(H().state, HandState::backMove);
    F().SetPercent(0.0099);
    Frame(kDt);
    EXPECT_EQ(H().state, HandState::win);
    EXPECT_TRUE(Active(Ui().WinPopup));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), Event("level_finish", R"({"level_number":"1"})"));
    // Progress runs against the path percent: 0.0099 on the path is 0.9901 of the way home.
    EXPECT_FLOAT_EQ(H().GetProgress(), float(1 - F().Percent()));
}

TEST_F(HandTest, DamageHurtsOnlyAnUnshieldedHandThatCarries) {
    PublicParams::coins = 3;
    H().state = HandState::forwardMove; // carrying nothing yet
    H().Damage();
    EXPECT_EQ(H().state, HandState::forwardMove);
    // The state was forced by hand above, and StartGame inside ReachChild does nothing from
    // forwardMove.
    H().state = HandState::start;
    ReachChild();
    H().Damage(); // within the catch's shield
    EXPECT_EQ(H().state, HandState::backMove);
    EXPECT_TRUE(Kid().IsAttach());
    WaitShield();
    // Taken before the hit, since the drops are measured from where the tip was at that moment.
    glm::vec3 tip = H().hand->GetTransform().Position();
    H().Damage();
    EXPECT_EQ(H().state, HandState::stop);
    EXPECT_FALSE(Kid().IsAttach());
    EXPECT_TRUE(Kid().isEscape);
    EXPECT_EQ(PublicParams::coins, 0);
    EXPECT_EQ(H().curSpeed, H().speedStop);
    std::vector<float> heights;
    for (StarDrop* drop : World::FindObjectsOfType<StarDrop>()) {
        glm::vec3 at = drop->GetTransform().Position();
        EXPECT_NEAR(at.x, tip.x, 1e-4);
        heights.push_back(at.y - tip.y);
    }
    // The search promises no order, so the heights are sorted first. Five drops must stand one
    // unit apart, at 0 to 4 above the tip, though only three coins were held.
    std::sort(heights.begin(), heights.end());
    ASSERT_EQ(heights.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(heights[size_t(i)], float(i), 1e-4);
}

TEST_F(HandTest, AHazardTouchingTheTipHitsTheHandOnceTheShieldIsDown) {
    ReachChild();
    Node* hazard = World::CreateNode("Hazard");
    hazard->SetLayer(LayerTable::NameToLayer("Danger"));
    auto* box = hazard->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // Parked far below the track, so that it meets the tip only when touch brings it there.
    hazard->GetTransform().SetPosition({0, -50, 0});
    // The hazard is taken away again after each touch. Left in place, it would still be on the tip
    // when the shield runs out, and the second touch would not be a new contact.
    auto touch = [&] {
        hazard->GetTransform().SetPosition(H().hand->GetTransform().Position());
        Simulate(0.1f);
        hazard->GetTransform().SetPosition({0, -50, 0});
        Simulate(0.1f);
    };
    touch(); // shielded
    EXPECT_EQ(H().state, HandState::backMove);
    WaitShield();
    touch();
    EXPECT_EQ(H().state, HandState::stop);
}

TEST_F(HandTest, AfterAHitTheHandCoastsBackThenChasesAndCatchesAgain) {
    ReachChild();
    Press(); // the first press hides the hint
    Release();
    EXPECT_FALSE(InformerShown());
    WaitShield();
    H().Damage();
    double hit = F().Percent();
    Simulate(0.2f);
    EXPECT_EQ(H().state, HandState::stop);
    EXPECT_LT(F().Percent(), hit); // the recoil goes on toward the start
    ASSERT_TRUE(RunUntil([&] { return H().state == HandState::prevCatching; }, 3));
    ASSERT_TRUE(RunUntil([&] { return H().state == HandState::backMove; }, 5));
    // This catch goes by distance, unlike the one at the end of the path: 1.5 units, with 0.5 of
    // slack for movement within the frame.
    EXPECT_LT(glm::distance(H().handTarget->GetTransform().Position(), Kid().GetTransform().Position()),
              1.5f + 0.5f);
    EXPECT_TRUE(Kid().IsAttach());
    EXPECT_FALSE(Kid().isEscape);
    EXPECT_TRUE(H().catchWait);
    // The chase ends with speed left over, just under 10, where the first catch stands still at
    // once.
    EXPECT_LE(H().curSpeed, 10);
    EXPECT_GT(H().curSpeed, 9);
    Simulate(0.5f);
    EXPECT_GT(H().curSpeed, 0);
    EXPECT_LT(H().curSpeed, 5); // easing off: nobody pulls
    EXPECT_FALSE(H().isActiveCatching);
    EXPECT_FALSE(InformerShown());
    // About 1.05 seconds after the catch the leftover speed is gone. Only then does catchWait
    // clear and the hint return, although the first press had hidden it.
    Simulate(0.55f);
    EXPECT_EQ(H().curSpeed, 0);
    EXPECT_FALSE(H().catchWait);
    EXPECT_TRUE(H().isActiveCatching);
    EXPECT_TRUE(InformerShown());
}

TEST_F(HandTest, StarsPayOnceEachAndOnlyOnTheWayBack) {
    // Counted before the run, because the stars are gone by the time the coins are compared.
    size_t stars = World::FindObjectsOfType<Star>().size();
    ASSERT_GT(stars, 0u);
    ReachChild();
    EXPECT_EQ(World::FindObjectsOfType<Star>().size(), stars);
    EXPECT_EQ(PublicParams::coins, 0);
    Press();
    // Set inside the condition, which RunUntil checks around every frame, so even a chase of a
    // single frame is noticed.
    bool chased = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            chased |= H().state == HandState::catching || H().state == HandState::stop;
            return H().state == HandState::win;
        },
        15));
    EXPECT_FALSE(chased); // carrying the child through the checkpoint changes nothing
    EXPECT_TRUE(World::FindObjectsOfType<Star>().empty());
    // Equal counts rule out both a missed star and one paid twice.
    EXPECT_EQ(PublicParams::coins, int(stars));
    EXPECT_EQ(Manager().countStar, int(stars));
}

} // namespace
