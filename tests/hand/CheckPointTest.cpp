/*
 * Builds a small scene in code, with a bare hand and one trigger arch, and steps the simulation to
 * check contacts and timers. The checkpoint test moves a body into the arch and then reads the
 * hand's state. The other two tests ignore the arch and watch handles to their own nodes, sampling
 * shortly before and after each deadline.
 */
#include "hand/CheckPoint.h"

#include "hand/DestroyDelay.h"
#include "hand/Hand.h"
#include "hand/StarDrop.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/LayerTable.h"
#include "platform/scene/Node.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Checkpoints and the short-lived pieces, in a scene of their own with a bare hand.
class CheckPointTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        StartEngine();
        hand = World::CreateNode("Hand")->AddComponent<Hand>();
        Node* arch = World::CreateNode("Checkpoint");
        auto* volume = arch->AddComponent<BoxCollider>();
        volume->size = {3, 3, 0.6f};
        volume->isTrigger = true;
        arch->AddComponent<CheckPoint>();
    }

    // A kinematic body on a layer, away from the arch.
    Node* Runner(const char* layer) {
        Node* n = World::CreateNode("Runner");
        n->SetLayer(LayerTable::NameToLayer(layer));
        // The arch stands at the origin and is 0.6 deep, so a 0.4 box starting 5 away along z
        // cannot touch it until the test moves it.
        n->GetTransform().SetPosition({0, 0, 5});
        n->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        n->AddComponent<Rigidbody>()->isKinematic = true;
        return n;
    }

    Hand* hand = nullptr;
};

TEST_F(CheckPointTest, TheChildRunningThroughSwitchesAStoppedOrChasingHandToTheFastChase) {
    struct Case {
        const char* layer;
        HandState state;
        HandState expected;
    };
    // The last two rows repeat states that a Bot would change, so only the layer can explain why
    // they stay put.
    Case cases[] = {
        {"Bot", HandState::stop, HandState::catching},
        {"Bot", HandState::prevCatching, HandState::catching},
        {"Bot", HandState::backMove, HandState::backMove},
        {"Bot", HandState::forwardMove, HandState::forwardMove},
        {"Default", HandState::stop, HandState::stop},
        {"Star", HandState::prevCatching, HandState::prevCatching},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layer << " in state " << int(c.state));
        // Each row builds a new hand and arch, so no contact or state carries over through the
        // hand pointer.
        SetUp();
        Node* runner = Runner(c.layer);
        Simulate(0.1f);
        // Set after the first steps and right before the move, so that only the passage can
        // account for a change.
        hand->state = c.state;
        runner->GetTransform().SetPosition({0, 0, 0});
        Simulate(0.1f);
        EXPECT_EQ(hand->state, c.expected);
    }
}

TEST_F(CheckPointTest, ADroppedStarIsSolidForThreeSecondsAndGoneAtFive) {
    Node* star = World::CreateNode("StarDrop");
    auto* body = star->AddComponent<Rigidbody>();
    auto* box = star->AddComponent<BoxCollider>();
    auto* drop = star->AddComponent<StarDrop>();
    drop->rp = body;
    drop->bCollider = box;
    Handle<Node> alive = star;
    Simulate(0.1f);
    EXPECT_GT(body->Velocity().y, 0); // thrown up
    // The checks fall at 2.95 s (solid), 3.05 s (trigger), 4.95 s (alive) and 5.05 s (gone), 0.05
    // s either side of each limit.
    Simulate(2.85f);
    EXPECT_FALSE(box->isTrigger);
    Simulate(0.1f);
    EXPECT_TRUE(box->isTrigger);
    Simulate(1.9f);
    EXPECT_TRUE(alive);
    Simulate(0.1f);
    EXPECT_FALSE(alive);
}

TEST_F(CheckPointTest, ADestroyDelayRemovesItsNodeAfterASecond) {
    Node* fx = World::CreateNode("Fx");
    fx->AddComponent<DestroyDelay>();
    Handle<Node> alive = fx;
    Simulate(0.95f);
    EXPECT_TRUE(alive);
    Simulate(0.1f);
    EXPECT_FALSE(alive);
}

} // namespace
