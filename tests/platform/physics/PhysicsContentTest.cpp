/*
 * Loads physics components from JSON templates and checks that their fields, their references to
 * each other and their errors come through. SetUp writes one good and one bad template; one test
 * makes nodes from the good one and steps them, the other reads the place and message of the bad
 * one's error.
 */
#include "platform/engine/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class PhysicsContentTest : public testing_support::PhysicsFixture {
public:
    void SetUp() override {
        content_.Write("templates/limb.json", R"({"nodes": [{"id": "root", "position": [0, 5, 0],
            "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}},
                           {"type": "SphereCollider", "fields": {"radius": 0.2, "isTrigger": true}}],
            "children": [{"id": "arm", "position": [0, -1, 0], "components": [
                {"type": "Rigidbody", "fields": {"mass": 3}},
                {"type": "CapsuleCollider", "fields": {"radius": 0.1, "height": 1, "direction": "X",
                                                       "center": [0.5, 0, 0]}},
                {"type": "CharacterJoint", "fields": {"connectedBody": {"ref": "root"}, "anchor": [0, 0.5, 0],
                    "twistLimit": 10, "swing1Limit": 30, "swing2Limit": 0}}]}]}]})");
        content_.Write("templates/bad.json", R"({"nodes": [{"components": [
            {"type": "CapsuleCollider", "fields": {"direction": "W"}}]}]})");
        // The base SetUp starts the engine, so the templates are written first.
        PhysicsFixture::SetUp();
    }
};

TEST_F(PhysicsContentTest, DataFilesBuildBodiesCollidersAndJoints) {
    LoadErrors errors;
    auto limb = GetEngine().Content().Load<NodeTemplate>("templates/limb", errors);
    ASSERT_TRUE(limb) << (errors.empty() ? "" : errors.front().ToString());
    Node* root = World::Instantiate(*limb);
    Node* arm = root->Child(0);
    auto* capsule = arm->GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->direction, CapsuleDirection::X);
    EXPECT_EQ(capsule->center, glm::vec3(0.5f, 0, 0));
    EXPECT_TRUE(root->GetComponent<SphereCollider>()->isTrigger);
    // The component is looked up on the clone, so this shows the number reached the live body and
    // not just the template.
    EXPECT_EQ(arm->GetComponent<Rigidbody>()->mass, 3.0f);
    // The clone's joint holds the clone's own root.
    EXPECT_EQ(arm->GetComponent<CharacterJoint>()->connectedBody.Get(), root->GetComponent<Rigidbody>());
    // Two seconds pass, in which a loose arm would fall almost 20 m. The root stays at height 5
    // and the arm starts at 4, so the joint's anchor, 0.5 above the arm's middle, belongs at 4.5.
    Step(100);
    // The arm hangs from the kinematic root instead of falling away.
    EXPECT_LT(glm::distance(arm->GetTransform().TransformPoint({0, 0.5f, 0}), glm::vec3(0, 4.5f, 0)), 0.05f);
}

TEST_F(PhysicsContentTest, AnUnknownCapsuleDirectionIsAnErrorWithItsPlace) {
    LoadErrors errors;
    EXPECT_FALSE(GetEngine().Content().Load<NodeTemplate>("templates/bad", errors));
    ASSERT_EQ(errors.size(), 1u);
    // The pointer leads to the field itself, and the message must list the names that are
    // accepted.
    EXPECT_EQ(errors[0].pointer, "/nodes/0/components/0/fields/direction");
    EXPECT_NE(errors[0].message.find("\"X\", \"Y\", \"Z\""), std::string::npos) << errors[0].message;
}

} // namespace
