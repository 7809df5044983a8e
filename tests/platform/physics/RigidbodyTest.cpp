/*
 * Drops, pushes and rearranges boxes, spheres and capsules in a running physics world, then
 * compares positions and speeds with values worked out by hand. Each test builds nodes with
 * colliders, adds a body where one is wanted, advances the simulation with Step and reads the
 * result back from the node's transform or the body. The expected numbers rest on steps of 0.02 s
 * and gravity of 9.81 along -y. Several tests run a table of cases in one world, so each case
 * destroys its nodes and steps once more before the next one builds in the same place.
 */
#include "platform/engine/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/SphereCollider.h"

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// The floor reaches 10 m from the origin along x and z and gets no Rigidbody, which is what keeps
// it static.
class RigidbodyTest : public testing_support::PhysicsFixture {
public:
    // A static floor whose top is at y = 0.
    void Floor() { Box(Make("floor", {0, -0.5f, 0}), {20, 1, 20}); }
};

TEST_F(RigidbodyTest, FallsFreelyThenRestsOnAStaticBox) {
    struct Case {
        const char* what;
        // Runs before the body is added and shapes the node; it receives the fixture because the
        // table's lambdas capture nothing.
        std::function<void(RigidbodyTest&, Node*)> colliders;
        float restY; // where the body's node comes to rest
    };
    const Case cases[] = {
        {"unit box",
         [](RigidbodyTest& t, Node* n) {
             t.Box(n, {1, 1, 1});
         },
         0.5f},
        {"box on a node scaled by 2",
         [](RigidbodyTest& t, Node* n) {
             // Scale doubles the 1 m box, so its half height, and with it the resting height, is 1
             // instead of 0.5.
             n->GetTransform().SetLocalScale({2, 2, 2});
             t.Box(n, {1, 1, 1});
         },
         1.0f},
        {"box with its centre above the node",
         [](RigidbodyTest& t, Node* n) {
             // The box's lower face is now level with the node, so the node itself comes down to
             // the floor's surface.
             t.Box(n, {1, 1, 1})->center = {0, 0.5f, 0};
         },
         0.0f},
        {"sphere", [](RigidbodyTest&, Node* n) { n->AddComponent<SphereCollider>()->radius = 0.25f; }, 0.25f},
        {"capsule lying along z",
         [](RigidbodyTest&, Node* n) { n->AddComponent<CapsuleCollider>()->direction = CapsuleDirection::Z; },
         0.5f},
        {"box on a child node, part of the body's compound",
         [](RigidbodyTest& t, Node* n) {
             // The child sits 1 m above the body's node and its box reaches 0.5 m below the child.
             // The box stops on the floor with its centre at 0.5, which leaves the body's node at
             // 0.5 - 1 = -0.5, inside the floor, where it has no collider of its own.
             t.Box(t.Make("part", n->GetTransform().Position() + glm::vec3(0, 1, 0), n), {1, 1, 1});
         },
         -0.5f},
    };
    Floor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = Make("body", {0, 6, 0});
        c.colliders(*this, n);
        Rigidbody* body = Body(n, 2);
        // Ten steps are 0.2 s, in which the body drops about 0.22 m from 6 m, so nothing has
        // touched the floor yet and the speed is that of pure free fall.
        Step(10);
        // Free fall with the simulation's semi-implicit steps: v = n g dt.
        EXPECT_NEAR(body->Velocity().y, -9.81f * 0.2f, 1e-4f);
        EXPECT_LT(n->GetTransform().Position().y, 6.0f);
        // Four more seconds are ample: the fall takes little over one, and the rest is for
        // settling.
        Step(200);
        EXPECT_NEAR(n->GetTransform().Position().y, c.restY, 0.02f);
        EXPECT_NEAR(glm::length(body->Velocity()), 0.0f, 0.05f);
        EXPECT_NEAR(n->GetTransform().Position().x, 0.0f, 0.01f);
        World::Destroy(*n);
        Step();
    }
}

TEST_F(RigidbodyTest, ForcesAndTorquesChangeMotionByTheirMode) {
    struct Case {
        const char* what;
        std::function<void(Rigidbody&)> push;
        // False for pushes that must show in the velocity at once, before gravity has acted. True
        // for those that build up over a step, whose expected velocity then includes one step of
        // gravity, -9.81 * 0.02.
        bool afterStep;
        glm::vec3 velocity;
        glm::vec3 angularVelocity;
    };
    // A 1 m box of 2 kg: inertia 2 (1 + 1) / 12 = 1/3 about each axis.
    const Case cases[] = {
        {"impulse",
         [](Rigidbody& b) {
             // An impulse is divided by the mass: 4 / 2 = 2 and -2 / 2 = -1. The velocity change
             // below uses the same vector and must ignore the mass.
             b.AddForce({4, 0, -2}, ForceMode::Impulse);
         },
         false,
         {2, 0, -1},
         {}},
        {"velocity change",
         [](Rigidbody& b) {
             b.AddForce({4, 0, -2}, ForceMode::VelocityChange);
         },
         false,
         {4, 0, -2},
         {}},
        {"force over one step",
         [](Rigidbody& b) {
             b.AddForce({4, 0, 0});
         },
         true,
         {4 / 2.0f * 0.02f, -9.81f * 0.02f, 0},
         {}},
        {"set velocity",
         [](Rigidbody& b) {
             b.SetVelocity({1, 2, 3});
         },
         false,
         {1, 2, 3},
         {}},
        {"torque impulse",
         [](Rigidbody& b) {
             // Divided by the inertia of 1/3, a torque impulse of 1 gives 3 rad/s.
             b.AddTorque({0, 1, 0}, ForceMode::Impulse);
         },
         false,
         {},
         {0, 3, 0}},
        {"torque velocity change",
         [](Rigidbody& b) {
             b.AddTorque({0, 0, 5}, ForceMode::VelocityChange);
         },
         false,
         {},
         {0, 0, 5}},
        {"torque over one step",
         [](Rigidbody& b) {
             b.AddTorque({1, 0, 0});
         },
         true,
         {0, -9.81f * 0.02f, 0},
         {3 * 0.02f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No floor is made here, so only the push and gravity act on the body.
        Node* n = Make("body", {0, 100, 0});
        Box(n, {1, 1, 1});
        Rigidbody* body = Body(n, 2);
        c.push(*body);
        if (c.afterStep)
            Step();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(body->Velocity()[i], c.velocity[i], 1e-4f);
            EXPECT_NEAR(body->AngularVelocity()[i], c.angularVelocity[i], 1e-4f);
        }
        World::Destroy(*n);
        Step();
    }
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirNodeAndIgnorePushes) {
    Node* n = Make("mover", {0, 5, 0});
    Box(n, {1, 1, 1});
    Rigidbody* body = Body(n, 1, true);
    body->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    Step(5);
    EXPECT_EQ(n->GetTransform().Position(), glm::vec3(0, 5, 0)); // no gravity, no push
    // One metre within a single step of 0.02 s must read as 50 m/s, though no force moved the
    // body.
    n->GetTransform().SetPosition({1, 5, 0});
    Step();
    EXPECT_NEAR(body->Velocity().x, 1 / 0.02f, 1e-2f); // the node's motion over the step
}

TEST_F(RigidbodyTest, ADynamicBodyLetGoByCodeOrKindKeepsToItsNode) {
    Floor();
    Node* n = Make("body", {0, 0.5f, 0});
    Box(n, {1, 1, 1});
    Rigidbody* body = Body(n, 1);
    Step(20);
    // Moving the node moves the body: it falls from there.
    n->GetTransform().SetPosition({5, 3, 0});
    // One step of falling is only about 4 mm, so the node must still be near 3 m. A body that
    // ignored the move would have put it back on the floor near x = 0.
    Step();
    EXPECT_NEAR(n->GetTransform().Position().x, 5.0f, 1e-4f);
    EXPECT_GT(n->GetTransform().Position().y, 2.9f);
    // Made kinematic in mid-air, it stays; made dynamic again, it falls from rest.
    body->isKinematic = true;
    Step(10);
    EXPECT_NEAR(n->GetTransform().Position().y, 3.0f, 0.02f);
    body->isKinematic = false;
    Step();
    // Exactly one step of gravity: no speed from before or during the kinematic spell may come
    // back.
    EXPECT_NEAR(body->Velocity().y, -9.81f * 0.02f, 1e-4f);
}

TEST_F(RigidbodyTest, AColliderMovedUnderABodyJoinsIt) {
    Node* body = Make("body", {0, 50, 0});
    Box(body, {1, 1, 1});
    Body(body, 1);
    Node* part = Make("part", {3, 50, 0});
    Box(part, {1, 1, 1});
    Step(5);
    EXPECT_EQ(part->GetTransform().Position().y, 50.0f); // static
    // The part keeps its place in the world, 3 m along x from the body, and the later checks rely
    // on that distance.
    part->SetParent(body, true);
    Step(5);
    EXPECT_LT(part->GetTransform().Position().y, 49.9f);
    EXPECT_NEAR(part->GetTransform().Position().x - body->GetTransform().Position().x, 3.0f, 1e-4f);
    // The body's centre of mass lies between its two boxes now: it turns about that point.
    auto arm = [&] { return part->GetTransform().Position() - body->GetTransform().Position(); };
    float before = std::atan2(arm().y, arm().x);
    body->GetComponent<Rigidbody>()->AddTorque({0, 0, 1}, ForceMode::VelocityChange);
    // 25 steps are 0.5 s, so 1 rad/s turns the arm by 0.5 rad.
    Step(25);
    EXPECT_NEAR(std::atan2(arm().y, arm().x) - before, 0.5f, 1e-3f);
    // The midpoint of two equal boxes is the centre of mass and must stay at x = 1.5. Turning
    // about the body's own node instead would pull it in to about 1.5 * cos(0.5) = 1.32.
    EXPECT_NEAR((part->GetTransform().Position().x + body->GetTransform().Position().x) / 2, 1.5f, 1e-3f);
}

// A box rests on a floor long enough to fall asleep; each change around it must wake it, or it would hang
// where it lay.
TEST_F(RigidbodyTest, ARestingBodySleepsUntilSomethingAroundItChanges) {
    struct Case {
        const char* what;
        std::function<void(Node& floor, Rigidbody& box)> change;
        // Free fall covers about 1.27 m in that time, so 1 m proves that nothing holds the box any
        // more.
        float moveAtLeast; // metres the box's node moves in the next half second
    };
    const Case cases[] = {
        {"its floor is destroyed", [](Node& floor, Rigidbody&) { World::Destroy(floor); }, 1},
        {"its floor is switched off", [](Node& floor, Rigidbody&) { floor.SetActive(false); }, 1},
        {"its floor moves away",
         [](Node& floor, Rigidbody&) {
             floor.GetTransform().SetPosition({0, -5, 0});
         },
         1},
        {"its floor's collider is removed",
         [](Node& floor, Rigidbody&) { World::Destroy(*floor.GetComponent<BoxCollider>()); }, 1},
        {"its floor's collider is moved away by its centre",
         [](Node& floor, Rigidbody&) {
             floor.GetComponent<BoxCollider>()->center = {0, -5, 0};
         },
         1},
        {"its floor's collider is made thinner",
         [](Node& floor, Rigidbody&) {
             // The collider keeps its centre at -0.5, so its top sinks from 0 to -0.5 + 0.1 = -0.4
             // and the box can drop only 0.4 m.
             floor.GetComponent<BoxCollider>()->size = {4, 0.2f, 4};
         },
         0.3f},
        {"its floor's collider becomes a trigger",
         [](Node& floor, Rigidbody&) { floor.GetComponent<BoxCollider>()->isTrigger = true; }, 1},
        {"a force pushes it",
         [](Node&, Rigidbody& box) {
             // On 1 kg for one step this gives 200 * 0.02 = 4 m/s, before friction slows the box.
             box.AddForce({200, 0, 0});
         },
         0.2f},
        {"it is given a speed",
         [](Node&, Rigidbody& box) {
             box.SetVelocity({2, 0, 0});
         },
         0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both under one root, which goes at the end whatever the case destroyed.
        Node* stage = Make("stage", {0, 0, 0});
        Node* floor = Make("floor", {0, -0.5f, 0}, stage);
        Box(floor, {4, 1, 4});
        Node* n = Make("box", {0, 0.5f, 0}, stage);
        Box(n, {1, 1, 1});
        Rigidbody* box = Body(n, 1);
        Step(250); // Bullet sleeps a body after two seconds at rest
        glm::vec3 rest = n->GetTransform().Position();
        // The box must really lie on the floor first, or a later movement would say nothing about
        // waking.
        EXPECT_NEAR(rest.y, 0.5f, 0.02f);
        c.change(*floor, *box);
        Step(25);
        EXPECT_GT(glm::distance(n->GetTransform().Position(), rest), c.moveAtLeast);
        World::Destroy(*stage);
        Step();
    }
}

// The lift drops by less than the broadphase's margins, so Bullet keeps the pair: the contact found before
// the drop must not go on holding the box up.
TEST_F(RigidbodyTest, ABoxOnALiftThatDropsALittleFallsOntoItAgain) {
    Node* lift = Make("lift", {0, -0.5f, 0});
    Box(lift, {4, 1, 4});
    Body(lift, 1, true);
    Node* n = Make("box", {0, 0.5f, 0});
    Box(n, {1, 1, 1});
    Body(n, 1);
    // One second is less than Bullet needs to put the box to sleep, so this case concerns the
    // stale contact and not waking.
    Step(50);
    EXPECT_NEAR(n->GetTransform().Position().y, 0.5f, 0.02f);
    lift->GetTransform().SetPosition({0, -0.6f, 0});
    Step(25);
    // The lift's top is now at -0.6 + 0.5 = -0.1, and the box's centre rests half a metre above
    // it.
    EXPECT_NEAR(n->GetTransform().Position().y, 0.4f, 0.02f);
}

TEST_F(RigidbodyTest, ANonPositiveMassIsReportedAndMadeTiny) {
    LogCapture log;
    Node* n = Make("weightless", {0, 10, 0});
    Box(n, {1, 1, 1});
    // Bullet itself treats a mass of 0 as static, so passing it through unchanged would leave the
    // node hanging at 10 m.
    Body(n, 0);
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Rigidbody on \"weightless\": mass 0"));
    EXPECT_LT(n->GetTransform().Position().y, 10.0f); // still dynamic: it falls
}

} // namespace
