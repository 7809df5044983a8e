/*
 * Checks the child's changes between ragdoll, animated runner and stopped figure in the real first
 * level. Attach makes it a ragdoll, Detach sets it running along the hand's path from a given
 * fraction, and CheckPoint halts that run. The Ragdoll and Frozen helpers read the state from the
 * bodies and the animator. Boot has to come first in each test, as the child is reached through
 * the hand's instance.
 */
#include "hand/Child.h"

#include "flow/FlowFixture.h"
#include "flow/PublicParams.h"
#include "hand/Hand.h"
#include "hand/RagdollForce.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The child of the first level of the real game.
class ChildTest : public testing_support::FlowFixture {
public:
    Child& Kid() { return *Hand::instance->child; }
    // True when no body is kinematic, the child is active and its animator is off, so physics
    // alone moves the bones. An empty body list would pass the loop, which the first test rules
    // out by asking for at least 10.
    bool Ragdoll() {
        for (const Handle<Rigidbody>& body : Kid().rigidbodies)
            if (body->isKinematic)
                return false;
        return Kid().isActive && !Kid().animator->Enabled();
    }
    // Not the opposite of Ragdoll: with some bodies kinematic and some not, both are false. The
    // animator is not looked at, so a running and a stopped child both count as frozen.
    bool Frozen() {
        for (const Handle<Rigidbody>& body : Kid().rigidbodies)
            if (!body->isKinematic)
                return false;
        return true;
    }
};

TEST_F(ChildTest, TheChildStartsAsARagdollWithTheSelectedSkin) {
    WriteSave(R"({"item": 1})");
    Boot();
    EXPECT_GE(Kid().rigidbodies.size(), 10u);
    EXPECT_TRUE(Ragdoll());
    EXPECT_EQ(Kid().meshRenderer->sharedMesh, PublicParams::instance->skinMeshes[1].Get());
    Kid().Attach(Hand::instance->handTarget.Get()); // the first catch changes nothing of the ragdoll
    EXPECT_TRUE(Ragdoll());
    Manager().GetNextSkin(); // a skin won puts its mesh on the child at once
    ASSERT_EQ(PublicParams::item, 2);
    EXPECT_EQ(Kid().meshRenderer->sharedMesh,
              PublicParams::instance->skinMeshes[size_t(PublicParams::item)].Get());
}

TEST_F(ChildTest, LetGoTheChildRunsAlongThePathToTheFarEndAndACheckpointStopsIt) {
    Boot();
    Kid().CheckPoint(); // not escaping: nothing
    EXPECT_TRUE(Ragdoll());
    Node& pelvis = *Kid().pelvis;
    pelvis.GetTransform().SetEulerAngles({40, 70, 0});
    // Taken before Detach, which moves the child's root to where the pelvis was. Of the pelvis's
    // turn only the 70 degrees of yaw pass to the root; the 40 of pitch are dropped so that it
    // runs upright.
    glm::vec3 at = pelvis.GetTransform().Position();
    Kid().Detach(0.5f);
    EXPECT_NEAR(glm::distance(Kid().GetTransform().Position(), at), 0, 1e-4);
    EXPECT_NEAR(Kid().GetTransform().EulerAngles().x, 0, 1e-3);
    EXPECT_NEAR(Kid().GetTransform().EulerAngles().y, 70, 1e-2);
    EXPECT_TRUE(Frozen());
    EXPECT_TRUE(Kid().animator->Enabled());

    SplineComputer& path = *Hand::instance->Computer();
    double length = path.CalculateLength();
    Frame(kDt);
    // pathPos is a fraction of the path, so speed is divided by length: at speed 3 on a path of
    // 60, one second would add 0.05.
    EXPECT_NEAR(Kid().pathPos, 0.5 + Kid().speed / length * kDt, 1e-5);
    EXPECT_NEAR(glm::distance(Kid().GetTransform().Position(), path.EvaluatePositionExact(Kid().pathPos)), 0,
                1e-4);
    Simulate(0.5f);
    Kid().CheckPoint();
    float stopped = Kid().pathPos;
    Simulate(0.5f);
    EXPECT_EQ(Kid().pathPos, stopped);
    EXPECT_FALSE(Kid().animator->Enabled());
    EXPECT_TRUE(Frozen());

    Kid().Attach(Hand::instance->handTarget.Get()); // a catch after an escape
    EXPECT_TRUE(Ragdoll());
    EXPECT_FALSE(Kid().isEscape);

    // Starting just short of the end, the run must stop at exactly 1 and not go past it.
    Kid().Detach(0.99f);
    Simulate(1);
    EXPECT_EQ(Kid().pathPos, 1.0f); // it stands at the far end
}

TEST_F(ChildTest, CarriedAwayAndLetGoTheChildRunsInOnePiece) {
    Boot();
    Hand& hand = *Hand::instance;
    hand.StartGame();
    Simulate(4);
    ASSERT_EQ(hand.state, HandState::backMove);
    Frame(kDt, {{InputEvent::Kind::PointerDown, {270, 500}, ""}});
    Simulate(2.2f); // pulled a long way from where the child stood
    // Without a real carry, a bone left behind at the starting place would still be near the root
    // and the foot check below would prove nothing.
    ASSERT_LT(hand.Follower()->Percent(), 0.8);
    hand.Damage();
    ASSERT_TRUE(Kid().isEscape);
    Simulate(0.2f);
    Node* foot = Kid().GetNode().Find("Pelvis/UpperLeg_L/LowerLeg_L/Foot_L");
    ASSERT_TRUE(foot);
    EXPECT_LT(glm::distance(foot->GetTransform().Position(), Kid().GetTransform().Position()), 1.0f);
}

TEST_F(ChildTest, ARagdollPushHasTheSetSizeWhateverTheDirectionsLength) {
    Boot();
    Node& node = Kid().GetNode();
    auto* push = node.AddComponent<RagdollForce>();
    Rigidbody& pelvis = *Kid().pelvis->GetComponent<Rigidbody>();
    push->center = &pelvis;
    // The first two directions are too short to count and must give no push; lengths 10 and 0.1
    // must give the same one.
    for (glm::vec3 dir :
         {glm::vec3(0, 0, 0), glm::vec3(0, 0, 1e-6f), glm::vec3(0, 0, 10), glm::vec3(0, 0, 0.1f)}) {
        SCOPED_TRACE(dir.z);
        Kid().GetTransform().SetPosition({0, 50, 0}); // nothing touches it up there
        pelvis.SetVelocity({0, 0, 0});
        glm::vec3 before = pelvis.Velocity();
        push->Force(dir);
        glm::vec3 change = pelvis.Velocity() - before;
        // Velocity is read straight after Force with no step between, so the push acts at once as
        // force over mass: 20 on a mass of 2 would add 10.
        EXPECT_NEAR(change.z, dir.z > 0.00001f ? push->force / pelvis.mass : 0, 1e-3);
        EXPECT_NEAR(change.x, 0, 1e-5);
    }
}

} // namespace
