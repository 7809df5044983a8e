/*
 * Checks the rotation conventions and the parent-chain arithmetic of Transform on bare nodes,
 * without an engine. Local values are set on a parent and its child, and world values are read
 * back, and the other way round. Vectors and rotations are compared within a tolerance, as the
 * results are rounded floats.
 */
#include "platform/scene/Node.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace platform;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, EulerAnglesRoundTripInZxyOrder) {
    for (glm::vec3 e : {glm::vec3(0, 0, 0), glm::vec3(30, 0, 0), glm::vec3(0, 270, 0), glm::vec3(10, 20, 30),
                        glm::vec3(350, 45, 5), glm::vec3(80, 100, 200)}) {
        glm::vec3 back = Transform::ToEuler(Transform::FromEuler(e));
        glm::quat a = Transform::FromEuler(e), b = Transform::FromEuler(back);
        // A quaternion and its negative are the same rotation, hence the absolute value. The
        // angles may come back as a different triple, as long as they give the same rotation.
        EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // Yaw 90 turns forward (+z) to +x; pitch 90 turns it down (-y).
    ExpectNear(Transform::FromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(Transform::FromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
}

TEST(TransformTest, WorldValuesFollowTheParentChain) {
    Node parent("p");
    Node* child = parent.AddChild(std::make_unique<Node>("c"));
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    child->GetTransform().SetLocalPosition({0, 0, 1});
    // Scale, rotation, then offset: (0, 0, 1) doubles to (0, 0, 2), yaw 90 turns it to (2, 0, 0),
    // and adding (10, 0, 0) gives (12, 0, 0).
    ExpectNear(child->GetTransform().Position(), {12, 0, 0});
    child->GetTransform().SetPosition({10, 5, 0});
    // The way back: the offset (0, 5, 0) is unchanged by the yaw and halved by the scale.
    ExpectNear(child->GetTransform().LocalPosition(), {0, 2.5f, 0});
    child->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    // No world rotation under a parent yawed by 90 needs a local yaw of -90, which is reported as
    // 270.
    ExpectNear(child->GetTransform().LocalEulerAngles(), {0, 270, 0});
    // Moving the parent moves the cached world pose of the child.
    parent.GetTransform().SetLocalPosition({0, 0, 0});
    ExpectNear(child->GetTransform().Position(), {0, 5, 0});
}

TEST(TransformTest, LookRotationFacesTheDirection) {
    glm::quat q = Transform::LookRotation({1, 0, 1});
    ExpectNear(q * glm::vec3(0, 0, 1), glm::normalize(glm::vec3(1, 0, 1)));
    ExpectNear(q * glm::vec3(0, 1, 0), {0, 1, 0});
    EXPECT_NEAR(Transform::ToEuler(q).y, 45.0f, 1e-3f);
    // Straight up does not break down.
    glm::quat up = Transform::LookRotation({0, 1, 0});
    // The direction is parallel to the usual up vector here, so a cross product of the two would
    // be zero.
    ExpectNear(up * glm::vec3(0, 0, 1), {0, 1, 0});
}

} // namespace
