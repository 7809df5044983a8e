#include "hand/LevelRun.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

#include <glm/geometric.hpp>
#include <string>
#include <vector>

namespace {

using namespace platform;
using testing_support::LevelRun;

// How far a joint may open beyond its rest length, in metres: twice what the physics leaves open after a
// step, and far less than shows on a bone (the shortest is 10 cm).
constexpr float kTolerance = 0.02f;

struct Bond {
    const CharacterJoint* joint;
    const Node* connected;
    float rest;
};

float Length(const CharacterJoint& joint, const Node& connected) {
    glm::vec3 pivot = joint.GetNode().GetTransform().TransformPoint(joint.anchor);
    return glm::distance(pivot, connected.GetTransform().Position());
}

std::vector<Bond> Bonds(const Child& child) {
    std::vector<Bond> bonds;
    for (const CharacterJoint* joint : child.GetNode().GetComponentsInChildren<CharacterJoint>())
        if (const Rigidbody* body = joint->connectedBody.Get())
            bonds.push_back({joint, &body->GetNode(), Length(*joint, body->GetNode())});
    return bonds;
}

// Every level played with the finger held. Once the child has been carried back past 40% of the track the
// hand is hit: the child runs off along the track, a checkpoint stops it where it lies ahead, the hand chases
// and grabs it again, and the run goes on to the win. The child's joints stay closed in every frame of it.
class ChildHoldsTogetherTest : public LevelRun, public ::testing::WithParamInterface<int> {};

TEST_P(ChildHoldsTogetherTest, JointsStayAtRestLengthThroughCarryDropEscapeAndRegrab) {
    StartLevel(GetParam());
    if (HasFatalFailure())
        return;
    std::vector<Bond> bonds = Bonds(TheChild());
    ASSERT_EQ(bonds.size(), 12u);
    bool dropped = false, regrabbed = false;
    for (int frame = 1; frame <= kFrameLimit && !Won(); ++frame) {
        HoldFrame();
        Hand& hand = TheHand();
        if (!dropped && hand.state == HandState::backMove && hand.timeShield <= 0 &&
            hand.GetProgress() > 0.6) {
            hand.Damage();
            dropped = !TheChild().IsAttach();
        }
        regrabbed |= dropped && TheChild().IsAttach();
        for (const Bond& bond : bonds) {
            float stretch = Length(*bond.joint, *bond.connected) - bond.rest;
            ASSERT_LE(stretch, kTolerance)
                << bond.joint->GetNode().Name() << " to " << bond.connected->Name() << " at frame " << frame
                << ", hand state " << int(hand.state) << " at progress " << hand.GetProgress()
                << (TheChild().isEscape ? ", child escaping" : "");
        }
    }
    EXPECT_TRUE(dropped) << "the hand never carried the child past 40%";
    EXPECT_TRUE(regrabbed);
    EXPECT_TRUE(Won());
}

INSTANTIATE_TEST_SUITE_P(Levels, ChildHoldsTogetherTest, ::testing::Range(1, 21),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
