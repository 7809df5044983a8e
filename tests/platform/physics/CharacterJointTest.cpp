#include "platform/physics/CharacterJoint.h"

#include "platform/engine/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsFixture.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>
#include <utility>

using namespace platform;

namespace {

class CharacterJointTest : public testing_support::PhysicsFixture {
public:
    // A bone 1 m long hanging along -y from its joint at the top of the node's capsule.
    Rigidbody* Bone(const char* name, const glm::vec3& top, Rigidbody* parent) {
        // The node is the middle of the bone, half a metre under its top, so the joint's local
        // anchor (0, 0.5, 0) lands on the given point.
        Node* n = Make(name, top - glm::vec3(0, 0.5f, 0));
        auto* capsule = n->AddComponent<CapsuleCollider>();
        capsule->radius = 0.1f;
        capsule->height = 1;
        Rigidbody* body = Body(n, 1);
        auto* joint = n->AddComponent<CharacterJoint>();
        joint->connectedBody = parent;
        joint->anchor = {0, 0.5f, 0};
        // Twist turns about the bone's own length; the first swing axis lies across it.
        joint->axis = {0, 1, 0};
        joint->swingAxis = {1, 0, 0};
        return body;
    }
    static glm::vec3 Top(Rigidbody* b) { return b->GetTransform().TransformPoint({0, 0.5f, 0}); }
    static glm::vec3 Bottom(Rigidbody* b) { return b->GetTransform().TransformPoint({0, -0.5f, 0}); }

    struct Ragdoll {
        Node* holder;
        Rigidbody* upper;
        Rigidbody* lower;
    };
    // Two bones under a kinematic holder at (0, 10, 0), bent sideways so that they must swing down to hang.
    Ragdoll BentRagdoll() {
        Node* holder = Make("holder", {0, 10, 0});
        Box(holder, {0.2f, 0.2f, 0.2f});
        Rigidbody* anchor = Body(holder, 1, true);
        Rigidbody* upper = Bone("upper", {0, 10, 0}, anchor);
        upper->GetTransform().SetEulerAngles({0, 0, 30});
        // The turn was about the node's middle and moved the top away, so the node is shifted to
        // bring it back: at 30 degrees the middle goes to (0.25, 9.57, 0) and the bottom to (0.5,
        // 9.13, 0).
        upper->GetTransform().SetPosition(glm::vec3(0, 10, 0) - upper->GetTransform().Up() * 0.5f);
        // Bottom is read after the upper bone has its final pose; read earlier, it would leave a
        // gap between the two bones.
        Rigidbody* lower = Bone("lower", Bottom(upper), upper);
        lower->GetTransform().SetRotation(upper->GetTransform().Rotation());
        lower->GetTransform().SetPosition(Bottom(upper) - upper->GetTransform().Up() * 0.5f);
        return {holder, upper, lower};
    }
};

TEST_F(CharacterJointTest, ASmallRagdollHangsFromAMovingKinematicBody) {
    auto [holder, upper, lower] = BentRagdoll();

    // The holder glides 3 m along x over 2 s, then waits.
    for (int i = 1; i <= 100; ++i) {
        float t = i / 100.0f;
        // This curve starts and ends at zero speed, so the holder does not jerk the chain.
        // Halfway, at t = 0.5, it stands at 3 x 0.25 x 2 = 1.5 m.
        holder->GetTransform().SetPosition({3 * t * t * (3 - 2 * t), 10, 0});
        Step();
        ASSERT_LT(glm::distance(Top(upper), holder->GetTransform().Position()), 0.05f) << "step " << i;
        ASSERT_LT(glm::distance(Top(lower), Bottom(upper)), 0.05f) << "step " << i;
    }
    Step(300);
    EXPECT_LT(glm::distance(Top(upper), glm::vec3(3, 10, 0)), 0.05f);
    EXPECT_LT(glm::distance(Top(lower), Bottom(upper)), 0.05f);
    // Hanging: both bones below the holder, the chain's end within its length of it.
    EXPECT_LT(upper->Position().y, 9.8f);
    EXPECT_LT(lower->Position().y, upper->Position().y);
    EXPECT_NEAR(Bottom(lower).x, 3.0f, 1.0f);
    // A straight chain is 2 m long, so 1.5 m rules out one that has folded up.
    EXPECT_GT(glm::distance(Bottom(lower), glm::vec3(3, 10, 0)), 1.5f);
}

// Yanked far within each step and pushed at its end, a chain comes apart in Bullet's solver; the joints are
// closed again before the step ends.
TEST_F(CharacterJointTest, AChainYankedHardStaysJoinedAfterEveryStep) {
    auto [holder, upper, lower] = BentRagdoll();
    Step(); // the joints take their rest pose
    for (int i = 1; i <= 30; ++i) {
        holder->GetTransform().SetPosition({0.4f * float(i), 10, 0}); // 20 m/s
        lower->AddForce({0, 0, 2}, ForceMode::VelocityChange);
        Step();
        ASSERT_LT(glm::distance(Top(upper), holder->GetTransform().Position()), 0.01f) << "step " << i;
        ASSERT_LT(glm::distance(Top(lower), Bottom(upper)), 0.01f) << "step " << i;
    }
}

// The joints' closing moves bodies after the contacts were solved: a chain dropped on the ground settles on
// its surface, neither sinking nor bouncing.
TEST_F(CharacterJointTest, AJoinedChainDroppedOnTheGroundRestsOnItsSurface) {
    Node* ground = Make("ground", {0, -0.5f, 0});
    Box(ground, {20, 1, 20});
    Node* lying = Make("first", {0, 0.4f, 0});
    lying->GetTransform().SetEulerAngles({0, 0, 90});
    auto* capsule = lying->AddComponent<CapsuleCollider>();
    capsule->radius = 0.1f;
    capsule->height = 1;
    Rigidbody* first = Body(lying, 1);
    Rigidbody* second = Bone("second", {-0.5f, 0.4f, 0}, first);
    second->GetTransform().SetEulerAngles({0, 0, 90});
    second->GetTransform().SetPosition({-1, 0.4f, 0});
    Step(50); // dropped 30 cm, it lands within the first second
    float lowest = 1, highest = 0;
    for (int i = 0; i < 100; ++i) {
        Step();
        for (Rigidbody* b : {first, second})
            for (glm::vec3 end : {Top(b), Bottom(b)}) {
                lowest = std::min(lowest, end.y);
                highest = std::max(highest, end.y);
            }
    }
    // The capsules' axes lie at their radius above the surface, give or take Bullet's contact slack.
    EXPECT_GT(lowest, 0.1f - 0.01f);
    EXPECT_LT(highest, 0.1f + 0.01f);
}

TEST_F(CharacterJointTest, TheSameRunInAFreshEngineRepeatsExactly) {
    auto run = [&] {
        auto [holder, upper, lower] = BentRagdoll();
        for (int i = 1; i <= 100; ++i) {
            holder->GetTransform().SetPosition({0.03f * float(i), 10, 0});
            Step();
        }
        return std::pair{upper->GetTransform().Position(), lower->GetTransform().Rotation()};
    };
    auto first = run();
    engine_.reset();
    StartEngine();
    // Compared without tolerance: the same calls in a new engine must give the same bits. The
    // first result is a pair of values and does not depend on the old engine.
    EXPECT_EQ(run(), first);
}

TEST_F(CharacterJointTest, ARodJoinedToTheWorldSwingsAboutItsAnchorWithinItsLimits) {
    struct Case {
        const char* what;
        glm::vec3 axis;
        glm::vec3 swingAxis;
        float twist, swing1, swing2;
        float deepest; // degrees below the horizontal the rod swings to
    };
    // The rod, along x, swings down about z.
    const Case cases[] = {
        {"twist about z, free", {0, 0, 1}, {0, 1, 0}, 180, 40, 40, 90},
        {"twist about z, limited", {0, 0, 1}, {0, 1, 0}, 30, 40, 40, 30},
        {"first swing about z", {1, 0, 0}, {0, 0, 1}, 20, 30, 60, 30},
        {"second swing about z", {1, 0, 0}, {0, 1, 0}, 20, 60, 30, 30},
    };
    // The cases put the z axis in turn on the twist, the first swing and the second swing, which
    // turns about the axis left over by the other two. In the swing cases the other swing allows
    // 60 degrees, so limits applied to the wrong axis would let the rod fall past 30.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A 2 m rod from the node, which is the joint: its weight, at its middle, hangs off the pivot.
        Node* n = Make("pendulum", {0, 5, 0});
        Box(n, {2, 0.2f, 0.2f})->center = {1, 0, 0};
        Body(n, 1);
        auto* joint = n->AddComponent<CharacterJoint>();
        joint->axis = c.axis;
        joint->swingAxis = c.swingAxis;
        joint->twistLimit = c.twist;
        joint->swing1Limit = c.swing1;
        joint->swing2Limit = c.swing2;
        float deepest = 0;
        for (int i = 0; i < 50; ++i) {
            Step();
            glm::vec3 weight = n->GetTransform().TransformPoint({1, 0, 0});
            // The weight is 1 m from the pivot, so its drop is the sine of the angle: 0.5 m is 30
            // degrees. The joint may give a little and make the drop exceed 1, where asin gives
            // NaN. The maximum is kept because the rod can swing back up.
            deepest = std::max(deepest, glm::degrees(std::asin(std::clamp(5 - weight.y, -1.0f, 1.0f))));
            ASSERT_LT(glm::distance(n->GetTransform().Position(), glm::vec3(0, 5, 0)), 0.03f) << "step " << i;
            ASSERT_NEAR(glm::distance(weight, glm::vec3(0, 5, 0)), 1.0f, 0.03f) << "step " << i;
        }
        EXPECT_NEAR(deepest, c.deepest, 4.0f);
        // The extra step lets the removal take effect before the next rod is made in the same
        // place.
        World::Destroy(*n);
        Step();
    }
}

} // namespace
