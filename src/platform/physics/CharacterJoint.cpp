/*
 * Keeps one swing-twist constraint in step with the two bodies a joint holds. Enabling only
 * registers the joint with the current physics world; Refresh then builds the constraint, and
 * rebuilds it when a body or its revision differs from the last build. OwnFrame gives the joint's
 * side on its own node, while the connected side is worked out once per enabling and reused, so a
 * rebuild keeps the rest pose.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/data/TypeBuilder.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace platform {

CharacterJoint::~CharacterJoint() {
    if (world_)
        world_->RemoveJoint(*this);
}

void CharacterJoint::OnEnable() {
    hasConnectedFrame_ = false; // an enabled joint takes the pose it finds as its rest
    world_ = &PhysicsWorld::Current();
    world_->AddJoint(*this);
}

void CharacterJoint::OnDisable() {
    if (world_)
        world_->RemoveJoint(*this);
    world_ = nullptr;
}

Rigidbody* CharacterJoint::OwnBody() const {
    Rigidbody* body = GetNode().GetComponent<Rigidbody>();
    // A Rigidbody component without a Bullet body counts as no body.
    return body && body->body_ ? body : nullptr;
}

void CharacterJoint::Refresh(btDiscreteDynamicsWorld& world) {
    Rigidbody* a = OwnBody();
    Rigidbody* b = connectedBody.Get();
    if (b && !b->body_)
        b = nullptr;
    // Only a handle that was never set pins the body to the world; one whose body is gone keeps
    // its id and makes the joint impossible.
    bool toWorld = connectedBody.Id().IsNull();
    // Between two bodies that follow their nodes there is nothing to hold.
    bool possible = a && (b || toWorld) && a != b && (!a->builtKinematic_ || (b && !b->builtKinematic_));
    if (constraint_ && possible && a == builtA_ && b == builtB_ && a->revision_ == revisionA_ &&
        (!b || b->revision_ == revisionB_))
        return;
    // Dropping comes before the early return, so a joint that lost a body does not keep a
    // constraint on it.
    Drop(world);
    if (!possible)
        return;

    btTransform frameA = OwnFrame();
    if (!hasConnectedFrame_) {
        btTransform jointInWorld = WorldPose(GetNode()) * frameA;
        // With no rotation, a joint at x = 5 and a connected node at x = 3 store an origin of x =
        // 2.
        connectedFrame_ = b ? WorldPose(b->GetNode()).inverse() * jointInWorld : jointInWorld;
        hasConnectedFrame_ = true;
    }
    btRigidBody& bodyB = b ? *b->body_ : btTypedConstraint::getFixedBody();
    // Bullet measures constraint frames from the centre of mass, so both node frames go through
    // the inverse offset: an anchor at y = 1 with the centre at y = 0.5 becomes 0.5.
    btTransform frameB = b ? b->comOffset_.inverse() * connectedFrame_ : connectedFrame_;
    constraint_ =
        std::make_unique<SwingTwistConstraint>(*a->body_, bodyB, a->comOffset_.inverse() * frameA, frameB);
    // The frame's y is the swing axis.
    constraint_->SetLimits(glm::radians(std::fabs(swing1Limit)), glm::radians(std::fabs(swing2Limit)),
                           glm::radians(std::fabs(twistLimit)));
    // Joined bodies pass through each other; the world's fixed body is shared, so it is left alone.
    world.addConstraint(constraint_.get(), b != nullptr);
    builtA_ = a;
    builtB_ = b;
    revisionA_ = a->revision_;
    revisionB_ = b ? b->revision_ : 0;
}

void CharacterJoint::Drop(btDiscreteDynamicsWorld& world) {
    if (constraint_) {
        // The bodies it held fall apart from here, asleep or not.
        constraint_->getRigidBodyA().activate();
        constraint_->getRigidBodyB().activate();
        // The world holds a plain pointer, so the constraint leaves it before the reset frees it.
        world.removeConstraint(constraint_.get());
    }
    constraint_.reset();
    builtA_ = builtB_ = nullptr;
}

bool CharacterJoint::Working() const {
    auto moving = [](const btRigidBody& b) { return !b.isStaticOrKinematicObject() && b.isActive(); };
    return constraint_ && (moving(constraint_->getRigidBodyA()) || moving(constraint_->getRigidBodyB()));
}

float CharacterJoint::CloseGap() {
    return constraint_ ? constraint_->CloseGap() : 0;
}

btTransform CharacterJoint::OwnFrame() const {
    glm::vec3 x = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(1, 0, 0);
    // The twist axis is kept and the swing axis squared up to it: x = (1,0,0) with swingAxis
    // (1,1,0) gives z = (0,0,1) and then y = (0,1,0).
    glm::vec3 z = glm::cross(x, swingAxis);
    if (glm::length(z) < 1e-6f) { // the swing axis along the twist axis: any axis across will do
        btVector3 y, across;
        btPlaneSpace1(ToBullet(x), y, across);
        z = ToGlm(across);
    }
    z = glm::normalize(z);
    glm::vec3 y = glm::cross(z, x);
    // The constructor takes rows, so the three axes end up as columns.
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    return btTransform(basis, ToBullet(anchor * WorldScale(GetNode())));
}

} // namespace platform

SR_REFLECT_NAMED(platform::CharacterJoint, "CharacterJoint") {
    t.Field("connectedBody", &platform::CharacterJoint::connectedBody)
        .Field("anchor", &platform::CharacterJoint::anchor)
        .Field("axis", &platform::CharacterJoint::axis)
        .Field("swingAxis", &platform::CharacterJoint::swingAxis)
        .Field("twistLimit", &platform::CharacterJoint::twistLimit)
        .Field("swing1Limit", &platform::CharacterJoint::swing1Limit)
        .Field("swing2Limit", &platform::CharacterJoint::swing2Limit);
}
