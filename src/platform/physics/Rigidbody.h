#pragma once
#include "platform/scene/Component.h"

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace platform {

class Collider;
class PhysicsWorld;

// How AddForce and AddTorque act on a body.
enum class ForceMode {
    // A continuous force (newtons; torque in newton metres) over the next physics step.
    Force,
    // An instant change of momentum: velocity changes by the impulse over the mass.
    Impulse,
    // An instant change of velocity, whatever the mass.
    VelocityChange,
};

// A rigid body on a node. Dynamic bodies are moved by the simulation and write
// their pose to the node after each physics step; kinematic bodies follow
// their node. The body's colliders are the solid colliders on its node and on
// descendants without a body of their own (a compound shape). Units: metres,
// kilograms, seconds; angular velocity in radians per second.
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    // Kilograms; taken when the next physics step begins.
    float mass = 1;
    // Follows its node instead of being simulated; taken when the next physics step begins.
    bool isKinematic = false;

    // Velocity of the centre of mass; a kinematic body reports the motion of its node.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);
    // World position of the body's node origin as the simulation has it.
    glm::vec3 Position() const;
    // Moves the body and its node there at once.
    void SetPosition(const glm::vec3& position);
    // Acts on the centre of mass; no effect on kinematic or inactive bodies.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // Joins the physics world (from the next step) and leaves it at once.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class CharacterJoint;
    friend class TriggerTracker;

    // Makes the Bullet body, without colliders yet, where the node is.
    void Create(btDiscreteDynamicsWorld& world, int serial);
    void Release(btDiscreteDynamicsWorld& world);
    // True when the next step must rebuild the shape or the mass.
    bool NeedsRebuild() const;
    // True when a solid collider moved against the body's node since the last build.
    bool SolidsMoved() const;
    // Rebuilds the compound of the given solid colliders, the mass and the kind.
    void Rebuild(btDiscreteDynamicsWorld& world, const std::vector<Collider*>& solids);
    // Takes a leaving collider out of the compound at once; the mass follows at the next step.
    void DropSolid(Collider& collider, btDiscreteDynamicsWorld& world);
    // The collider of a compound child, or nullptr.
    Collider* SolidAt(int childIndex) const;
    // Before a step: a kinematic body takes its node's pose; a dynamic one is
    // moved only when something else moved its node.
    void TakeNodePose();
    // After a step: a dynamic body's pose goes to its node.
    void WriteNodePose();
    void NoteNodePose();
    btScalar EffectiveMass();
    btVector3 BodyInertia(const std::vector<Collider*>& solids, btCompoundShape* compound, btScalar m);
    void ApplyKind(btScalar m, const btVector3& inertia);
    // Brings this body up to date before a call that reads or changes its motion.
    btRigidBody* Live();
    // Live, and woken: a call that changes the motion ends a body's sleep.
    btRigidBody* Woken();

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape> shape_;
    std::vector<Collider*> solids_;
    std::vector<btTransform> solidPoses_;
    // From the node's frame to the body's (the centre of mass and principal axes).
    btTransform comOffset_ = btTransform::getIdentity();
    // The node's pose as the body last left it; a difference means a teleport.
    btTransform nodePose_ = btTransform::getIdentity();
    uint32_t revision_ = 0;
    int serial_ = 0;
    float builtMass_ = 0;
    bool builtKinematic_ = false;
    bool dirty_ = true;
    bool massWarned_ = false;
};

} // namespace platform
