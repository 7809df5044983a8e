/*
 * Checks a gnome's two beams: the trigger boxes laid along them, their dark and lit times, and the
 * harm they do to a hand that carries the child. SetUp builds one scene for the first three tests,
 * with the tip parked far below and the child marked as attached. Harm is read from isAttach,
 * which a hit clears. RunTo moves the game clock to an absolute time, so the times within a test
 * have to rise.
 */
#include "hazards/Gnome.h"

#include "hand/Child.h"
#include "hand/Hand.h"
#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Node.h"
#include "support/SceneFixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A gnome whose beams run from (0, 1, 0) to (4, 1, 3) and from (0, 1, 0) to (0, 4, 4), with delay 2 and
// active 1, beside a bare hand whose tip (a kinematic box with the hand's trigger) carries a child.
class GnomeTest : public testing_support::SceneFixture {
public:
    // Hand and Child are disabled in the scene, so the test has no level or path to run; the tip's
    // HandTrigger is what meets the beams.
    void SetUp() override {
        content_.Write("scenes/main.json", R"({"nodes": [
          {"id": "hand", "components": [{"type": "Hand", "enabled": false, "fields": {"child": {"ref": "kid"}}}]},
          {"id": "kid", "components": [{"type": "Child", "enabled": false}]},
          {"id": "tip", "position": [0, -50, 0], "components": [
            {"type": "Rigidbody", "fields": {"isKinematic": true}},
            {"type": "BoxCollider", "fields": {"size": [0.3, 0.3, 0.3], "isTrigger": true}}, {"type": "HandTrigger"}]},
          {"id": "gnome", "components": [{"type": "Gnome", "fields": {
              "laser_object1": {"ref": "gun1"}, "laser1": {"ref": "gun1"}, "target1": {"ref": "end1"},
              "laser_object2": {"ref": "gun2"}, "laser2": {"ref": "gun2"}, "target2": {"ref": "end2"},
              "delay": 2, "active": 1}}],
           "children": [
             {"id": "gun1", "position": [0, 1, 0], "components": [{"type": "LineRenderer", "fields": {"endWidth": 0.2}}]},
             {"id": "end1", "position": [4, 1, 3]},
             {"id": "gun2", "position": [0, 1, 0], "components": [{"type": "LineRenderer", "fields": {"endWidth": 0.3}}]},
             {"id": "end2", "position": [0, 4, 4]}]}
        ]})");
        StartEngine();
        gnome = World::FindObjectOfType<Gnome>();
        // The child component is disabled, so the search is asked to include such ones.
        kid = World::FindObjectOfType<Child>(true);
        for (const auto& root : Tree().Roots())
            if (root->Name() == "tip")
                tip = root.get();
        // Attached by hand, since no catch is played here and a hit shows only on a child that is
        // being carried.
        kid->isAttach = true;
        Frame(kDt);
    }

    // Null when the gnome root or the box under that gun is not there, so callers check the result
    // before using it.
    Node* Box(const char* gun) {
        for (const auto& root : Tree().Roots())
            if (root->Name() == "gnome")
                if (Node* n = root->Find(std::string(gun) + "/LineCollider"))
                    return n;
        return nullptr;
    }
    void RunTo(float seconds) {
        // Half a frame of slack keeps rounding in the summed clock from adding one frame too many.
        // A time already passed runs no frame at all.
        while (platform::Time::GameTime() < seconds - kDt / 2)
            Frame(kDt);
    }

    Gnome* gnome = nullptr;
    Child* kid = nullptr;
    Node* tip = nullptr;
};

TEST_F(GnomeTest, EachBeamGetsALevelTriggerBoxAlongItOnLayerEight) {
    struct Case {
        const char* gun;
        glm::vec3 center;
        glm::vec3 size;
        glm::vec3 along; // the box's x axis in the world
    };
    // Beam 1 goes 4 in x and 3 in z, so it is 5 long, centered at (2, 1, 1.5) and points along
    // (0.8, 0, 0.6). Beam 2 goes 3 up and 4 in z and is also 5 long, but its box lies flat along z
    // at the middle height of 2.5. The height of each box is the line's endWidth, 0.2 or 0.3.
    for (Case c : {Case{"gun1", {2, 1, 1.5f}, {5, 0.2f, 1}, {0.8f, 0, 0.6f}},
                   Case{"gun2", {0, 2.5f, 2}, {5, 0.3f, 1}, {0, 0, 1}}}) {
        SCOPED_TRACE(c.gun);
        Node* box = Box(c.gun);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Layer(), 8);
        auto* collider = box->GetComponent<BoxCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->isTrigger);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(collider->size[i], c.size[i], 1e-4);
            EXPECT_NEAR(box->GetTransform().Position()[i], c.center[i], 1e-4);
            EXPECT_NEAR(box->GetTransform().Right()[i], c.along[i], 1e-4);
        }
        EXPECT_NEAR(box->GetTransform().Up().y, 1, 1e-4); // never tilted
    }
    LineRenderer* line = gnome->laser1.Get();
    EXPECT_NEAR(glm::distance(line->GetPosition(1), glm::vec3(4, 1, 3)), 0, 1e-4);
}

TEST_F(GnomeTest, TheBeamsShowFromDelayForActiveSecondsEachCycle) {
    struct Sample {
        float time;
        bool on;
    };
    // A cycle lasts delay plus active, 2 + 1 = 3 seconds, so the beams are lit from 2 to 3, 5 to 6
    // and 8 to 9. The samples stand 0.05 seconds, three frames, to either side of a change.
    for (Sample s : {Sample{1.95f, false}, Sample{2.05f, true}, Sample{2.95f, true}, Sample{3.05f, false},
                     Sample{4.95f, false}, Sample{5.05f, true}, Sample{6.05f, false}, Sample{8.05f, true}}) {
        RunTo(s.time);
        SCOPED_TRACE(testing::Message() << "at " << s.time);
        EXPECT_EQ(gnome->BeamsOn(), s.on);
        // The parts checked are spread over both beams, so the two have to switch together.
        EXPECT_EQ(gnome->laser1->Enabled(), s.on);
        EXPECT_EQ(gnome->laser_object2->ActiveSelf(), s.on);
        EXPECT_EQ(gnome->target1->ActiveSelf(), s.on);
    }
}

TEST_F(GnomeTest, ABeamHurtsTheCarryingHandOnlyWhileItShows) {
    tip->GetTransform().SetPosition({2, 1, 1.5f}); // on beam 1, while it is dark
    RunTo(1.5f);
    EXPECT_TRUE(kid->isAttach);
    // Taken out before the beams light at 2 seconds, so the hit below comes from entering a lit
    // beam and not from having stood in a dark one.
    tip->GetTransform().SetPosition({0, -50, 0});
    RunTo(2.2f);
    tip->GetTransform().SetPosition({2, 1, 1.5f});
    // Still within the lit second, which lasts until 3.
    RunTo(2.4f);
    EXPECT_FALSE(kid->isAttach);
}

TEST_F(GnomeTest, ABeamWithoutItsLineIsReportedOnceWithItsPathAndStaysDark) {
    // laser1 is left out on purpose, while beam 2 has all of its parts.
    content_.Write("scenes/main.json", R"({"nodes": [
      {"id": "Level", "children": [{"id": "Gnome", "components": [{"type": "Gnome", "fields": {
          "laser_object1": {"ref": "gun"}, "target1": {"ref": "end"}, "laser_object2": {"ref": "gun"},
          "laser2": {"ref": "gun"}, "target2": {"ref": "end"}, "delay": 0.5, "active": 0.5}}],
       "children": [{"id": "gun", "components": [{"type": "LineRenderer"}]}, {"id": "end", "position": [0, 0, 4]}]}]}]})");
    LogCapture log;
    StartEngine();
    // Two full cycles of 0.5 + 0.5 seconds, so an error reported once per cycle would show up
    // twice.
    Simulate(2);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Gnome at Level/Gnome: beam 1 has no line renderer; it stays dark");
    // The fault in beam 1 must not stop beam 2 from getting its box.
    EXPECT_NE(World::FindObjectOfType<Gnome>(true)->laser_object2->Find("LineCollider"), nullptr);
}

} // namespace
