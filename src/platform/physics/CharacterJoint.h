#pragma once
#include "platform/core/Handle.h"
#include "platform/physics/SwingTwistConstraint.h"
#include "platform/scene/Component.h"

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

namespace platform {

class PhysicsWorld;
class Rigidbody;

// A ragdoll joint (a SwingTwistConstraint in Bullet's solver) that holds the rigid body
// on its node to `connectedBody` at `anchor`: the body may twist about `axis`
// and swing about `swingAxis` and the axis across both, within the limits.
// The connected side of the joint is taken from the bodies' poses when the
// joint first acts, so the pose at that moment is the rest pose.
class CharacterJoint final : public Component {
public:
    ~CharacterJoint() override;

    // The body held; unset holds the body to a point in the world. While a set
    // body is absent or inactive, the joint holds nothing.
    Handle<Rigidbody> connectedBody;
    // The joint's place in the node's local space.
    glm::vec3 anchor{0, 0, 0};
    // The twist axis and the first swing axis, in the node's local space.
    glm::vec3 axis{1, 0, 0};
    glm::vec3 swingAxis{0, 1, 0};
    // Degrees each way: twist about `axis`, swing about `swingAxis`, swing about the third axis.
    float twistLimit = 20;
    float swing1Limit = 40;
    float swing2Limit = 40;

    // Joins the physics world (from the next step) and leaves it at once.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // Makes, remakes or removes the constraint to match the bodies.
    void Refresh(btDiscreteDynamicsWorld& world);
    void Drop(btDiscreteDynamicsWorld& world);
    bool Uses(const Rigidbody& body) const { return &body == builtA_ || &body == builtB_; }
    // True while the joint holds a simulated body that is awake.
    bool Working() const;
    // Closes what a step left open at the joint (SwingTwistConstraint::CloseGap); how far it was open.
    float CloseGap();
    // The joint's frame in the unscaled frame of its node: origin at the
    // anchor, x along the twist axis, y along the swing axis.
    btTransform OwnFrame() const;
    Rigidbody* OwnBody() const;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<SwingTwistConstraint> constraint_;
    Rigidbody* builtA_ = nullptr;
    Rigidbody* builtB_ = nullptr;
    uint32_t revisionA_ = 0;
    uint32_t revisionB_ = 0;
    // The joint's frame in the connected node's unscaled frame (or the world's).
    btTransform connectedFrame_ = btTransform::getIdentity();
    bool hasConnectedFrame_ = false;
};

} // namespace platform
