/*
 * Tests a two-bone arm solver twice: as bare triangle arithmetic, and in a scene written as JSON
 * and run by the fixture. A scene test places the goal node, runs a frame so that the component
 * solves, and reads world positions and rotations back from the nodes it refers to. SetUp keeps
 * the solver in ik; a test that starts another scene has to look ik up again.
 */
#include "hazards/InverseKinematics.h"

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/scene/Node.h"
#include "support/SceneFixture.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(InverseKinematicsBend, TheLawOfCosinesWithTheNearestTriangleWhereNoneCloses) {
    struct Case {
        float a, b, d, angle;
    };
    // The cosine is (a² + d² - b²) / 2ad. For 3, 4, 5 that is (9 + 25 - 16) / 30 = 0.6, about 53
    // degrees. For 1, 3, 1 it is -3.5 and for 3, 1, 1 it is 1.5; no triangle closes, so the angle
    // stays at 180 or 0. A distance of 1e-9 counts as 0 and gives 0, not the 90 degrees the
    // formula tends to.
    for (Case c : {Case{1, 1, 1, 60}, Case{3, 4, 5, std::acos(0.6f) * 57.29578f}, Case{1, 1, 2, 0},
                   Case{1, 3, 1, 180}, Case{3, 1, 1, 0}, Case{1, 1, 0, 0}, Case{1, 1, 1e-9f, 0}}) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b << " reaching " << c.d);
        float adjacent = -1;
        float angle = InverseKinematics::BendAngle(c.a, c.b, c.d, &adjacent);
        EXPECT_NEAR(angle, c.angle, 1e-2);
        EXPECT_TRUE(std::isfinite(adjacent));
    }
}

// An arm of two unit bones from the shoulder at the origin along +z, its elbow hint above.
class InverseKinematicsTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        // The scene must be written before StartEngine() loads it. The goal is sqrt(2.88), about
        // 1.7, from the shoulder and so within the arm's 2.
        content_.Write("scenes/main.json", R"({"nodes": [
          {"id": "rig", "components": [{"type": "InverseKinematics", "fields": {
              "upperArm": {"ref": "shoulder"}, "forearm": {"ref": "elbowJoint"}, "hand": {"ref": "wrist"},
              "elbow": {"ref": "hint"}, "target": {"ref": "goal"}}}],
           "children": [
             {"id": "shoulder", "children": [{"id": "elbowJoint", "position": [0, 0, 1],
               "children": [{"id": "wrist", "position": [0, 0, 1], "rotation": [0, 0, 30]}]}]},
             {"id": "hint", "position": [0, 2, 1]},
             {"id": "goal", "position": [1.2, 0, 1.2], "rotation": [0, 90, 0]}]}
        ]})");
        StartEngine();
        ik = World::FindObjectOfType<InverseKinematics>();
    }
    glm::vec3 At(const Handle<Node>& n) { return n->GetTransform().Position(); }
    // A NaN or an infinity in one component makes the whole sum non-finite, so one test of the sum
    // covers all of them.
    bool Finite() {
        for (const Handle<Node>* n : {&ik->upperArm, &ik->forearm, &ik->hand}) {
            glm::vec3 p = At(*n);
            glm::quat q = (*n)->GetTransform().Rotation();
            if (!std::isfinite(p.x + p.y + p.z) || !std::isfinite(q.x + q.y + q.z + q.w))
                return false;
        }
        return std::isfinite(ik->angle + ik->adyacent + ik->targetDistance);
    }
    void Goal(const glm::vec3& p) {
        ik->target->GetTransform().SetPosition(p);
        Frame();
    }

    InverseKinematics* ik = nullptr;
};

TEST_F(InverseKinematicsTest, TheHandReachesATargetInReachWithTheElbowTowardTheHint) {
    Frame();
    EXPECT_NEAR(glm::distance(At(ik->hand), glm::vec3(1.2f, 0, 1.2f)), 0, 1e-3);
    // Both bones are 1 and half the reach squared is 0.72, so the elbow stands sqrt(0.28), about
    // 0.53, off the line to the goal.
    EXPECT_GT(At(ik->forearm).y, 0.3f); // bent up, toward the hint
    EXPECT_NEAR(ik->arm_Length, 2, 1e-4);
    // The hand takes the target's rotation.
    glm::vec3 forward = ik->hand->GetTransform().Forward();
    // A yaw of 90 turns forward from +z to +x.
    EXPECT_NEAR(forward.x, 1, 1e-4);
}

TEST_F(InverseKinematicsTest, BeyondReachTheArmPointsAlmostStraightAtTheTarget) {
    Goal({0, 0, -6});
    // The distance is capped at 0.999 of the arm's length, 1.998 here, which leaves a slight bend
    // instead of a flat triangle.
    EXPECT_NEAR(ik->targetDistance, 2 * 0.999f, 1e-4);
    glm::vec3 toward = glm::normalize(At(ik->hand) - At(ik->upperArm));
    EXPECT_GT(glm::dot(toward, glm::vec3(0, 0, -1)), 0.999f);
    EXPECT_GT(glm::distance(At(ik->hand), At(ik->upperArm)), 1.99f);
}

TEST_F(InverseKinematicsTest, CloseOrAtTheShoulderNoTransformGetsANaN) {
    for (glm::vec3 goal :
         {glm::vec3(0, 0, 0.3f), glm::vec3(0, 0, 0), glm::vec3(0, 2, 0), glm::vec3(1e-8f, 0, 0)}) {
        SCOPED_TRACE(testing::Message() << goal.x << ", " << goal.y << ", " << goal.z);
        Goal(goal);
        Frame();
        EXPECT_TRUE(Finite());
    }
}

TEST_F(InverseKinematicsTest, WithoutMatchingTheHandKeepsWhatItInheritsFromTheForearm) {
    ik->handMatchesTargetRotation = false;
    Frame();
    glm::quat inherited =
        ik->forearm->GetTransform().Rotation() * glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    EXPECT_NEAR(std::fabs(glm::dot(ik->hand->GetTransform().Rotation(), inherited)), 1, 1e-4);
}

TEST_F(InverseKinematicsTest, AZeroLengthBoneIsReportedOnceAndLeavesTheLimbAlone) {
    // elbowJoint has no position and so lies on the shoulder: the upper arm has length 0.
    content_.Write("scenes/main.json", R"({"nodes": [
      {"id": "Monster", "children": [{"id": "Arm", "components": [{"type": "InverseKinematics", "fields": {
          "upperArm": {"ref": "shoulder"}, "forearm": {"ref": "elbowJoint"}, "hand": {"ref": "wrist"},
          "elbow": {"ref": "hint"}, "target": {"ref": "goal"}}}],
       "children": [
         {"id": "shoulder", "children": [{"id": "elbowJoint", "children": [{"id": "wrist", "position": [0, 0, 1]}]}]},
         {"id": "hint", "position": [0, 2, 1]}, {"id": "goal", "position": [1, 0, 1]}]}]}]})");
    // The capture begins before the start and lasts over half a second of frames, so a report
    // repeated per frame would be counted.
    LogCapture log;
    StartEngine();
    Simulate(0.5f);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ik = World::FindObjectOfType<InverseKinematics>();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "InverseKinematics at Monster/Arm: a bone of length 0 (two joints at one place); the limb is "
              "not bent");
    EXPECT_TRUE(Finite());
}

} // namespace
