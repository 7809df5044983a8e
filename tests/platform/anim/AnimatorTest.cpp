/*
 * Plays a small rig through the Animator and checks the poses, state changes and events that come
 * out of it. SetUp writes a scene, two clips and a controller; Start launches the engine on them
 * and looks up the node, its animator and an AnimProbe. A test then gives the animator a command
 * or parameter, advances time with Frame or Simulate, and reads the result from the transform or
 * the probe. The components and their reflection come first, because the scene and template files
 * name them by type, field and operation.
 */
#include "platform/anim/Animator.h"

#include "platform/data/NodeTemplate.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/World.h"
#include "support/SceneFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A component with values a clip can drive and an operation events call.
class AnimProbe : public Component {
public:
    float open = 0;
    bool lit = false;
    glm::vec4 tint{1, 1, 1, 1};
    // Keeps each argument in the order of the calls, so a test can check the order of events as
    // well as their number.
    std::vector<int> knocks;
    int rings = 0;
    void Knock(int strength) { knocks.push_back(strength); }
    void Ring() { ++rings; }
    // Switches off the node the animator itself sits on, which lets a test see what becomes of the
    // events still due in that frame.
    void Hide() { GetNode().SetActive(false); }
};

// Makes one copy of its template in its first Update, as a level is made when a button is tapped.
class Spawner : public Component {
public:
    std::shared_ptr<const NodeTemplate> puppet;
    // Both the result a test reads and the guard that stops a second copy in later Updates.
    Node* made = nullptr;
    void Update() override {
        if (!made && puppet)
            made = World::Instantiate(*puppet);
    }
};

// Turns the animator beside it off before its first frame, as a ragdoll does.
class AnimatorOff : public Component {
public:
    // Looks the animator up without a null check, so this component has to be placed on a node
    // that also has an Animator.
    void Start() override { GetNode().GetComponent<Animator>()->SetEnabled(false); }
};

} // namespace

SR_REFLECT(Spawner) {
    // Registered so that a scene file can set it by path, as "templates/puppet" does in the last
    // test.
    t.Field("puppet", &Spawner::puppet);
}
SR_REFLECT(AnimatorOff) {}

SR_REFLECT(AnimProbe) {
    // These names are what a clip's "field" refers to; a track can also pick one part of a vector,
    // as in "tint.a". The two records, knocks and rings, are left out because tests read them
    // directly.
    t.Field("open", &AnimProbe::open).Field("lit", &AnimProbe::lit).Field("tint", &AnimProbe::tint);
    t.Operation("Knock", &AnimProbe::Knock)
        .Operation("Ring", &AnimProbe::Ring)
        .Operation("Hide", &AnimProbe::Hide);
}

namespace {

// A constant track on a transform channel.
std::string Hold(const std::string& property, float value) {
    // One key at time 0 holds its value for the whole clip. Hold("position.x", 10) gives a track
    // whose keys are [[0, 10.000000]].
    return R"({"property": ")" + property + R"(", "curve": {"keys": [[0, )" + std::to_string(value) + "]]}}";
}

class AnimatorTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        content_.Write("scenes/main.json", R"({"nodes": [{"name": "Rig",
            "components": [{"type": "Animator", "fields": {"controller": "animations/rig"}}, {"type": "AnimProbe"}],
            "children": [{"name": "Arm", "children": [{"name": "Hand"}]}]}]})");
        content_.Write("animations/idle.json",
                       R"({"length": 1, "loop": true, "tracks": [)" + Hold("position.x", 0) + "]}");
        // Idle holds x at 0 and Run holds it at 10, so x divided by 10 is the weight of Run in a
        // blend. Only Run drives scale.y, which shows how a channel missing from one of the two
        // clips is blended.
        content_.Write("animations/run.json", R"({"length": 1, "loop": true, "tracks": [)" +
                                                  Hold("position.x", 10) + "," + Hold("scale.y", 2) + "]}");
        // The last transition has no "from" and so applies in any state. The two speed thresholds,
        // above 0.5 and below -0.5, leave a band between them in which neither state is left.
        content_.Write("animations/rig.json", R"({
            "parameters": [{"name": "run", "type": "trigger"}, {"name": "rest", "type": "trigger"},
                           {"name": "speed", "type": "float", "default": 0}],
            "defaultState": "Idle",
            "states": [{"name": "Idle", "clip": "animations/idle"}, {"name": "Run", "clip": "animations/run"}],
            "transitions": [
                {"from": "Idle", "to": "Run", "conditions": [{"parameter": "run"}]},
                {"from": "Idle", "to": "Run", "duration": 0.5, "conditions": [{"parameter": "speed", "greater": 0.5}]},
                {"from": "Run", "to": "Idle", "conditions": [{"parameter": "speed", "less": -0.5}]},
                {"to": "Idle", "conditions": [{"parameter": "rest"}]}]})");
    }
    // Starts the engine on the rig, or on another clip given to the state "Idle".
    void Start(const std::string& idleClip = "") {
        // Has to be written before StartEngine, which loads the scene and with it the rig and its
        // clips.
        if (!idleClip.empty())
            content_.Write("animations/idle.json", idleClip);
        StartEngine();
        rig = Tree().FindRoot("Rig");
        ASSERT_NE(rig, nullptr);
        animator = rig->GetComponent<Animator>();
        probe = rig->GetComponent<AnimProbe>();
    }
    float X() const { return rig->GetTransform().LocalPosition().x; }

    // These point into the running scene, so they hold only as long as its engine; a test that
    // restarts the engine gets new ones from Start.
    Node* rig = nullptr;
    Animator* animator = nullptr;
    AnimProbe* probe = nullptr;
};

// The fade advances in the first frame after the call: 0.125 s of 0.5 s is a weight of 0.25, so x
// is 2.5 and the scale 1.25. In the fourth frame the weight reaches 1 and the transition is
// already reported as over.
TEST_F(AnimatorTest, CrossFadeBlendsLinearlyOverAFractionOfTheStateLeft) {
    Start();
    Frame(0.125f);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    animator->CrossFade("Run", 0.5f);
    struct Step {
        float weight; // of Run after the frame
        bool fading;
    };
    // Half of Idle's one-second length: 0.5 s, that is four frames of 0.125 s.
    for (Step s : {Step{0.25f, true}, {0.5f, true}, {0.75f, true}, {1.0f, false}, {1.0f, false}}) {
        Frame(0.125f);
        EXPECT_NEAR(X(), 10 * s.weight, 1e-3f);
        // Idle leaves the scale alone: it fades from the node's own 1 toward Run's 2.
        EXPECT_NEAR(rig->GetTransform().LocalScale().y, 1 + s.weight, 1e-3f);
        EXPECT_EQ(animator->IsInTransition(), s.fading);
    }
    EXPECT_EQ(animator->CurrentState(), "Run");
    // A cross-fade to the state playing changes nothing.
    animator->CrossFade("Run", 0.5f);
    EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(AnimatorTest, TriggerTransitionsUseTheirTriggersUp) {
    Start();
    Frame(0.1f);
    struct Step {
        const char* what;
        std::function<void(Animator&)> act;
        const char* state; // after a frame
    };
    // The steps share one animator, so each starts from the state the one before it left.
    // Returning to Idle by Play shows that "run" was consumed: were it still up, the next frame
    // would go to Run again. The same holds for "rest", set while Idle plays: if it lingered, it
    // would pull the animator back out of Run two steps later.
    std::vector<Step> steps = {
        {"trigger", [](Animator& a) { a.SetTrigger("run"); }, "Run"},
        {"used up: no second transition", [](Animator& a) { a.Play("Idle"); }, "Idle"},
        {"reset before the frame", [](Animator& a) { a.SetTrigger("run"), a.ResetTrigger("run"); }, "Idle"},
        // From any state into the state playing: nothing starts, but the trigger goes.
        {"any state into itself", [](Animator& a) { a.SetTrigger("rest"); }, "Idle"},
        {"trigger again", [](Animator& a) { a.SetTrigger("run"); }, "Run"},
        {"no lingering trigger", [](Animator&) {}, "Run"},
        {"any state", [](Animator& a) { a.SetTrigger("rest"); }, "Idle"},
    };
    for (const Step& s : steps) {
        s.act(*animator);
        Frame(0.1f);
        EXPECT_EQ(animator->CurrentState(), s.state) << s.what;
    }
    EXPECT_NEAR(X(), 0, 1e-4f);
}

TEST_F(AnimatorTest, FloatConditionsCompareStrictly) {
    Start();
    struct Case {
        float speed;
        std::string state; // after the frame
    };
    // Each case starts in the state the last one ended in. At 0.5 the condition "greater than 0.5"
    // fails and Idle stays, while 0.51 moves to Run; at -0.5 the condition "less than -0.5" fails
    // and Run stays, while -0.6 returns to Idle.
    std::vector<Case> cases = {{0.5f, "Idle"}, {0.51f, "Run"}, {-0.5f, "Run"}, {-0.6f, "Idle"}};
    for (const Case& c : cases) {
        animator->SetFloat("speed", c.speed);
        EXPECT_EQ(animator->GetFloat("speed"), c.speed);
        Simulate(0.6f, 0.1f); // longer than the fade into Run
        EXPECT_EQ(animator->CurrentState(), c.state) << "speed " << c.speed;
    }
}

TEST_F(AnimatorTest, UnknownNamesAreReportedAndChangeNothing) {
    Start();
    Frame(0.1f);
    LogCapture log;
    animator->Play("Fly");
    animator->SetTrigger("speed"); // a float, not a trigger
    animator->SetFloat("jump", 1);
    // "Run" is a state of the rig, so the warning here is about the last argument, the layer.
    animator->CrossFade("Run", 0.1f, 1);
    Frame(0.1f);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state \"Fly\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no trigger parameter \"speed\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no float parameter \"jump\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no layer 1"));
}

// At speed 1, 2.65 s covers two full loops and 0.65 s of a third: the knocks at 0 and 0.5 each
// come three times and the end is reached twice. At speed 2, 1.35 s covers 2.7 s of the clip, with
// the same result. Both totals stop well clear of the next event, so rounding in the 0.05 s steps
// cannot change the counts.
TEST_F(AnimatorTest, EventsFireOncePerCrossingIncludingLoopWraps) {
    struct Case {
        const char* name;
        bool loop;
        float speed;
        float seconds;
        std::vector<int> knocks; // the event at 0 knocks 0, the one at 0.5 s knocks 3
        int rings;               // the event at the clip's end
    };
    std::vector<Case> cases = {
        {"looping", true, 1, 2.65f, {0, 3, 0, 3, 0, 3}, 2},
        {"looping at double speed", true, 2, 1.35f, {0, 3, 0, 3, 0, 3}, 2},
        {"once, then held at the end", false, 1, 2.65f, {0, 3}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh engine, as Start rewrites the idle clip and the probe's counts
        // must begin at zero.
        engine_.reset();
        Start(std::string(R"({"length": 1, "loop": )") + (c.loop ? "true" : "false") + R"(, "events": [
            {"time": 1, "operation": "Ring"}, {"time": 0, "operation": "Knock", "argument": 0},
            {"time": 0.5, "operation": "Knock", "component": "AnimProbe", "argument": 3}]})");
        animator->speed = c.speed;
        Simulate(c.seconds, 0.05f);
        EXPECT_EQ(probe->knocks, c.knocks);
        EXPECT_EQ(probe->rings, c.rings);
    }
}

TEST_F(AnimatorTest, EventThatSwitchesItsNodeOffEndsTheEventsOfTheFrame) {
    // Both events are due at 0.5 s and Hide stands first in the file. It switches the node off, so
    // Ring must not follow, though it falls in the same frame.
    Start(
        R"({"length": 1, "events": [{"time": 0.5, "operation": "Hide"}, {"time": 0.5, "operation": "Ring"}]})");
    Simulate(0.6f, 0.1f);
    EXPECT_FALSE(rig->ActiveSelf());
    EXPECT_EQ(probe->rings, 0);
}

TEST_F(AnimatorTest, ClipDrivesComponentFieldsAndDescendantsUnlessDisabled) {
    // The third number of a key is its slope. After 0.5 s, open is 0.5 x 1 = 0.5, tint.a is 1 -
    // 0.5 x 0.5 = 0.75 and the hand has turned 45 x 0.5 = 22.5 degrees. The curve of lit stays at
    // 0 until 0.9 s, so lit turns true only in the second stretch, which ends at 1.1 s.
    Start(R"({"length": 2, "tracks": [
        {"component": "AnimProbe", "field": "open", "curve": {"keys": [[0, 0, 1], [2, 2, 1]]}},
        {"component": "AnimProbe", "field": "lit", "curve": {"keys": [[0, 0], [0.9, 0], [1, 1]]}},
        {"component": "AnimProbe", "field": "tint.a", "curve": {"keys": [[0, 1, -0.5], [2, 0, -0.5]]}},
        {"path": "Arm/Hand", "property": "rotation.z", "curve": {"keys": [[0, 0, 45], [2, 90, 45]]}}]})");
    Simulate(0.5f, 0.1f);
    Node* hand = rig->Find("Arm/Hand");
    EXPECT_NEAR(probe->open, 0.5f, 1e-4f);
    EXPECT_FALSE(probe->lit);
    EXPECT_NEAR(probe->tint.a, 0.75f, 1e-4f);
    // The track names only the alpha, so the other parts of the colour keep the component's own
    // values.
    EXPECT_EQ(probe->tint.r, 1);
    EXPECT_NEAR(hand->GetTransform().LocalEulerAngles().z, 22.5f, 1e-3f);
    Simulate(0.6f, 0.1f);
    EXPECT_TRUE(probe->lit);
    animator->SetEnabled(false);
    // A value the clip never gives, so any write by the disabled animator would show.
    probe->open = -1;
    Simulate(0.5f, 0.1f);
    EXPECT_EQ(probe->open, -1);
    animator->SetEnabled(true);
    Frame(0.1f);
    // The clip stood still at 1.1 s while the animator was off: one more frame of 0.1 s makes 1.2,
    // not the 1.7 that the 0.5 s in between would have added.
    EXPECT_NEAR(probe->open, 1.2f, 1e-4f);
}

// A copy made during a frame's logic, with a script that turns its animator off in Start: the animator poses
// nothing before that Start; without the script, it animates from the copy's first frame.
TEST_F(AnimatorTest, AnAnimatorMadeDuringAFramePosesNothingBeforeTheScriptsBesideItStart) {
    // The only state holds x at 10 from its first moment, so any pose applied to the copy shows at
    // once against the 0 it is made with.
    content_.Write("animations/puppet.json", R"({"parameters": [], "defaultState": "Run",
        "states": [{"name": "Run", "clip": "animations/run"}], "transitions": []})");
    for (bool turnedOff : {true, false}) {
        SCOPED_TRACE(turnedOff ? "turned off in Start" : "left on");
        std::string off = turnedOff ? R"(, {"type": "AnimatorOff"})" : "";
        content_.Write("templates/puppet.json", R"({"nodes": [{"name": "Puppet", "components": [
            {"type": "Animator", "fields": {"controller": "animations/puppet"}})" +
                                                    off + "]}]}");
        // Replaces the scene from SetUp, so there is no "Rig" here and the helper Start cannot be
        // used.
        content_.Write("scenes/main.json", R"({"nodes": [{"name": "Maker",
            "components": [{"type": "Spawner", "fields": {"puppet": "templates/puppet"}}]}]})");
        StartEngine();
        Frame(0.1f);
        Node* puppet = Tree().FindRoot("Maker")->GetComponent<Spawner>()->made;
        ASSERT_NE(puppet, nullptr);
        // The copy was made in the Maker's Update of this same frame, and in both cases it must
        // still be unposed at the frame's end. The next frame tells them apart: 10 with the
        // animator left on, 0 with it turned off.
        EXPECT_EQ(puppet->GetTransform().LocalPosition().x, 0);
        Frame(0.1f);
        EXPECT_NEAR(puppet->GetTransform().LocalPosition().x, turnedOff ? 0 : 10, 1e-4f);
    }
}

} // namespace
