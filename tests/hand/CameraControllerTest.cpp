/*
 * Moves a target about and checks where CameraController takes its rig, and where the camera node
 * under the rig ends up. SetUp builds the rig, camera and target; a test then aims the controller,
 * runs frames and compares positions with values worked out from the blend rate of 3 per second.
 * The last test uses the same camera for BillboardScript instead.
 */
#include "hand/CameraController.h"

#include "hand/BillboardScript.h"
#include "hand/Hand.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "support/SceneFixture.h"

#include <cmath>
#include <functional>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A rig with its camera node, and a target to follow.
class CameraControllerTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        StartEngine();
        rig = World::CreateNode("CameraRig");
        Node* camera = World::CreateNode("Camera");
        camera->SetParent(rig, false);
        cameraNode = camera;
        // The controller reads its offsets when its node is created, as it would from a data file.
        rig->SetActive(false);
        cam = rig->AddComponent<CameraController>();
        cam->offsetHero = {0, 8, -7};
        cam->offsetFase = {1, 2, 3};
        cam->camera = camera;
        rig->SetActive(true);
        target = World::CreateNode("Target");
        Frame(kDt);
    }

    glm::vec3 Rig() const { return rig->GetTransform().Position(); }

    Node* rig = nullptr;
    Node* cameraNode = nullptr;
    Node* target = nullptr;
    CameraController* cam = nullptr;
};

TEST_F(CameraControllerTest, TheRigConvergesOnAShareOfTheTargetsSidewaysPlaceAtHeightZero) {
    struct Case {
        const char* name;
        std::function<void(CameraControllerTest&)> aim;
        glm::vec3 expected;
    };
    // With the target at x = 4, SetTarget settles at half of it, 2, and SetTargetNow at a
    // twentieth, 0.2. Depth is followed in full, and the target's height of 5 is ignored.
    Case cases[] = {
        {"SetTarget", [](CameraControllerTest& t) { t.cam->SetTarget(t.target); }, {2, 0, 10}},
        {"SetTargetNow", [](CameraControllerTest& t) { t.cam->SetTargetNow(t.target); }, {0.2f, 0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp once; calling it again gives each row a new rig
        // that starts from the origin.
        SetUp();
        target->GetTransform().SetPosition({4, 5, 10});
        c.aim(*this);
        // At 3 per second the remaining distance shrinks by about 5 percent a frame, so after 8 s
        // it is far below the tolerance.
        Simulate(8);
        EXPECT_NEAR(Rig().x, c.expected.x, 1e-3);
        EXPECT_NEAR(Rig().y, c.expected.y, 1e-3);
        EXPECT_NEAR(Rig().z, c.expected.z, 1e-3);
        EXPECT_NEAR(glm::distance(cameraNode->GetTransform().LocalPosition(), cam->offsetHero), 0, 1e-3);
    }
}

TEST_F(CameraControllerTest, SetTargetNowJumpsTheRigWhileTheCameraStillGlides) {
    target->GetTransform().SetPosition({4, 5, 10});
    cam->SetTargetNow(target);
    // No frame has run yet, so the call itself moves the rig, to the target's full position
    // including its height.
    EXPECT_EQ(Rig(), glm::vec3(4, 5, 10));
    Frame(kDt);
    glm::vec3 local = cameraNode->GetTransform().LocalPosition();
    // 8 * 3 / 60 = 0.4 of the offset's height of 8.
    EXPECT_NEAR(local.y, 8 * 3 * kDt, 1e-4); // one blend step from the origin
}

TEST_F(CameraControllerTest, DuringTheForwardRunTheRigKeepsItsSidewaysPlace) {
    Node* handNode = World::CreateNode("Hand");
    Hand* hand = handNode->AddComponent<Hand>();
    hand->state = HandState::forwardMove;
    cam->SetTarget(target);
    target->GetTransform().SetPosition({4, 0, 10});
    Simulate(2);
    EXPECT_EQ(Rig().x, 0);
    // After 2 s the rig has covered over 99 percent of the 10 units, so only the sideways movement
    // is held back.
    EXPECT_GT(Rig().z, 9);
}

TEST_F(CameraControllerTest, WhileBlockedATargetBehindIsApproachedAtAThird) {
    struct Case {
        bool blocked;
        float targetZ;
        float rate;
    };
    // One frame towards z = -10 covers 10 / 60, about 0.17, when blocked and 0.5 when not. A
    // blocked rig still moves forward at the full rate.
    for (Case c : {Case{true, -10, 1}, Case{true, 10, 3}, Case{false, -10, 3}}) {
        SCOPED_TRACE(testing::Message() << "blocked " << c.blocked << " z " << c.targetZ);
        SetUp();
        cam->SetTarget(target);
        cam->IsBlockMoveBack = c.blocked;
        target->GetTransform().SetPosition({0, 0, c.targetZ});
        Frame(kDt);
        EXPECT_NEAR(Rig().z, c.targetZ * c.rate * kDt, 1e-4);
    }
}

TEST_F(CameraControllerTest, SetFinalWithoutAMummyChangesNothing) {
    cam->SetTarget(target);
    // No node is tagged "Mummy" yet, so target and offset must both stay; the second call, after
    // the node is made, switches both.
    cam->SetFinal();
    EXPECT_EQ(cam->target.Get(), target);
    EXPECT_EQ(cam->current_offset, cam->offsetHero);
    Node* mummy = World::CreateNode("Mummy");
    mummy->SetTag("Mummy");
    cam->SetFinal();
    EXPECT_EQ(cam->target.Get(), mummy);
    EXPECT_EQ(cam->current_offset, cam->offsetFase);
}

TEST_F(CameraControllerTest, AHalfBillboardTakesHalfTheCamerasTilt) {
    cameraNode->SetTag("MainCamera");
    cameraNode->AddComponent<Camera>();
    // Taken off the rig, so that the controller's movement does not carry the camera away from the
    // place set next.
    cameraNode->SetParent(nullptr, false);
    // Height 5 and 8.66 back: seen from the origin, the camera stands 30 degrees up at a distance
    // of 10.
    cameraNode->GetTransform().SetPosition(
        {0, 10 * std::sin(glm::radians(30.0f)), -10 * std::cos(glm::radians(30.0f))});
    Node* label = World::CreateNode("Label");
    for (bool half : {false, true}) {
        label->AddComponent<BillboardScript>()->half = half;
        Frame(kDt);
        EXPECT_NEAR(label->GetTransform().EulerAngles().x, half ? 15 : 30, 1e-3);
        EXPECT_NEAR(label->GetTransform().EulerAngles().y, 0, 1e-3);
        // Each round adds its own component, so the old one has to go first, or two would turn the
        // same label.
        World::Destroy(*label->GetComponent<BillboardScript>());
        Frame(kDt);
    }
}

} // namespace
