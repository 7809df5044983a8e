/*
 * Keeps one Bullet rigid body in step with a scene node. Enabling registers with the physics
 * world, which calls Create; afterwards its sync calls Rebuild when the mass, the kind or the
 * solid colliders changed, and TakeNodePose to carry node moves into Bullet. After the step
 * WriteNodePose puts the result on the node and NoteNodePose remembers it. Bullet's frame sits at
 * the centre of mass, so body pose = node pose * comOffset_, and the inverse leads back. Calls
 * that change motion go through Woken, so they meet an up-to-date body that is awake.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ObjectTag.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Node.h"

#include <cmath>

namespace platform {

namespace {
// The least mass a dynamic body is given; zero or less would make it static in Bullet.
constexpr float kMinMass = 1e-7f;
// Below these speeds (m/s, rad/s) for Bullet's two seconds a body counts as resting; Bullet's own
// thresholds would put a slowly sliding body to sleep.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.1f;
} // namespace

Rigidbody::~Rigidbody() {
    // The engine frees its scene at shutdown without OnDisable.
    if (world_)
        world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    world_ = &PhysicsWorld::Current();
    world_->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_)
        world_->RemoveBody(*this);
    world_ = nullptr;
}

// The speed of the centre of mass, which can differ from that of the node's origin while the body
// turns. Zero while there is no Bullet body.
glm::vec3 Rigidbody::Velocity() const {
    return body_ ? ToGlm(body_->getLinearVelocity()) : glm::vec3(0);
}
glm::vec3 Rigidbody::AngularVelocity() const {
    return body_ ? ToGlm(body_->getAngularVelocity()) : glm::vec3(0);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    // Woken must come first: if isKinematic was just cleared, its sync rebuilds the body and
    // zeroes the speeds, which would otherwise wipe the new velocity at the next step.
    if (btRigidBody* b = Woken(); b && !isKinematic)
        b->setLinearVelocity(ToBullet(velocity));
}

void Rigidbody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
    if (btRigidBody* b = Woken(); b && !isKinematic)
        b->setAngularVelocity(ToBullet(radiansPerSecond));
}

glm::vec3 Rigidbody::Position() const {
    if (!body_ || isKinematic)
        return GetTransform().Position();
    // With an unrotated body at (0, 5, 0) and a centre of mass at (0, 1, 0) in the node, this
    // gives (0, 4, 0).
    return ToGlm((body_->getWorldTransform() * comOffset_.inverse()).getOrigin());
}

// A teleport that keeps the velocity. The interpolation pose is set too, so Bullet derives no
// speed from the jump of a kinematic body, and noting the pose keeps the next TakeNodePose from
// taking it for a new move.
void Rigidbody::SetPosition(const glm::vec3& position) {
    GetTransform().SetPosition(position);
    if (!Woken())
        return;
    btTransform t = WorldPose(GetNode()) * comOffset_;
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    NoteNodePose();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* b = Woken();
    if (!b || isKinematic)
        return;
    // For a mass of 2, an impulse of 10 adds 5 m/s at once and a velocity change of 10 adds 10 m/s
    // whatever the mass. A force only accumulates until the step: 10 over 0.02 s adds 0.1 m/s.
    switch (mode) {
    case ForceMode::Force:
        b->applyCentralForce(ToBullet(force));
        break;
    case ForceMode::Impulse:
        b->applyCentralImpulse(ToBullet(force));
        break;
    case ForceMode::VelocityChange:
        b->setLinearVelocity(b->getLinearVelocity() + ToBullet(force));
        break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* b = Woken();
    if (!b || isKinematic)
        return;
    switch (mode) {
    case ForceMode::Force:
        b->applyTorque(ToBullet(torque));
        break;
    case ForceMode::Impulse:
        b->applyTorqueImpulse(ToBullet(torque));
        break;
    case ForceMode::VelocityChange:
        b->setAngularVelocity(b->getAngularVelocity() + ToBullet(torque));
        break;
    }
}

btRigidBody* Rigidbody::Live() {
    if (!world_)
        return nullptr;
    world_->SyncBody(*this);
    return body_.get();
}

btRigidBody* Rigidbody::Woken() {
    btRigidBody* b = Live();
    if (b)
        b->activate();
    return b;
}

// Bullet needs a shape to construct a body, so it starts massless and empty. The first Rebuild
// gives it mass and kind; its colliders join at the world's next sync.
void Rigidbody::Create(btDiscreteDynamicsWorld& world, int serial) {
    serial_ = serial;
    shape_ = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape_.get());
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex2(serial);
    dirty_ = true;
    Rebuild(world, {});
}

void Rigidbody::Release(btDiscreteDynamicsWorld& world) {
    if (!body_)
        return;
    // Order matters: the world points to the body and the body to its shape, so each is let go
    // before what it points to is freed.
    world.removeRigidBody(body_.get());
    body_.reset();
    shape_.reset();
    solids_.clear();
    solidPoses_.clear();
    comOffset_.setIdentity();
}

// Compares the mass as set, not the effective one, so a mass of 0 raised to the minimum does not
// cause a rebuild every step.
bool Rigidbody::NeedsRebuild() const {
    return dirty_ || mass != builtMass_ || isKinematic != builtKinematic_;
}

bool Rigidbody::SolidsMoved() const {
    for (size_t i = 0; i < solids_.size(); ++i)
        if (!SameTransform(solids_[i]->ShapePoseIn(GetNode()), solidPoses_[i]))
            return true;
    return false;
}

btScalar Rigidbody::EffectiveMass() {
    if (mass >= kMinMass)
        return mass;
    if (!massWarned_)
        Log::Warning("Rigidbody on \"" + GetNode().Name() + "\": mass " + std::to_string(mass) +
                     " is not positive; the body weighs " + std::to_string(kMinMass) + " kg instead");
    massWarned_ = true;
    return kMinMass;
}

btVector3 Rigidbody::BodyInertia(const std::vector<Collider*>& solids, btCompoundShape* compound,
                                 btScalar m) {
    // The inertia of a solid ball is 2/5 * m * r * r, here 0.1 * m: a mass of 10 gives 1 on each
    // axis.
    if (!compound) // no solid collider: a solid ball of radius 0.5
        return btVector3(1, 1, 1) * (0.1f * m);
    // The mass spreads over the colliders by volume; the body's frame sits at
    // the centre of mass, along the principal axes.
    btScalar totalVolume = 0;
    for (Collider* c : solids)
        totalVolume += c->volume_;
    std::vector<btScalar> masses;
    // Volumes 1 and 3 with a mass of 8 give 2 and 6. Without any volume the shares are equal,
    // which avoids a division by zero.
    for (Collider* c : solids)
        masses.push_back(totalVolume > 0 ? m * c->volume_ / totalVolume : m / btScalar(solids.size()));
    btVector3 inertia;
    compound->calculatePrincipalAxisTransform(masses.data(), comOffset_, inertia);
    btTransform toBody = comOffset_.inverse();
    // Moving the body's frame to the centre of mass would carry the children along; the inverse
    // offset keeps them in place on the node. The bounds are recomputed once, after the loop.
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        compound->updateChildTransform(i, toBody * solidPoses_[size_t(i)], false);
    compound->recalculateLocalAabb();
    return inertia;
}

void Rigidbody::Rebuild(btDiscreteDynamicsWorld& world, const std::vector<Collider*>& solids) {
    // Bullet picks the collision group from the body's kind when it is added, so the body leaves
    // the world here and returns once mass, flags, shape and pose are set.
    world.removeRigidBody(body_.get());
    solids_ = solids;
    solidPoses_.clear();
    comOffset_.setIdentity();
    std::unique_ptr<btCollisionShape> shape;
    btCompoundShape* compound = nullptr;
    if (solids.empty()) {
        shape = std::make_unique<btEmptyShape>();
    } else {
        // A tree of the children's bounds pays only for more than one child.
        auto made = std::make_unique<btCompoundShape>(solids.size() > 1, int(solids.size()));
        for (Collider* c : solids) {
            solidPoses_.push_back(c->ShapePoseIn(GetNode()));
            made->addChildShape(solidPoses_.back(), c->shape_.get());
        }
        compound = made.get();
        shape = std::move(made);
    }
    btScalar m = isKinematic ? 0 : EffectiveMass();
    btVector3 inertia = isKinematic ? btVector3(0, 0, 0) : BodyInertia(solids, compound, m);
    // The body must point to the new shape before the assignment below frees the old one.
    body_->setCollisionShape(shape.get());
    shape_ = std::move(shape);
    ApplyKind(m, inertia);

    btTransform t = WorldPose(GetNode()) * comOffset_;
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    NoteNodePose();
    world.addRigidBody(body_.get());
    builtMass_ = mass;
    builtKinematic_ = isKinematic;
    dirty_ = false;
    ++revision_;
}

// Needs builtKinematic_ from the previous build, so Rebuild updates it only afterwards. The
// activation state is forced because Bullet's plain setter will not leave DISABLE_DEACTIVATION.
void Rigidbody::ApplyKind(btScalar m, const btVector3& inertia) {
    bool becameDynamic = builtKinematic_ && !isKinematic;
    body_->setMassProps(m, inertia);
    body_->updateInertiaTensor();
    // setMassProps marks a massless body as static, so the flags are corrected after it.
    int flags = body_->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (isKinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    body_->setUserIndex(ObjectTag::kBody | (isKinematic ? 0 : ObjectTag::kDynamic));
    // A kinematic body stays awake to carry its node's motion to what it touches; a dynamic one sleeps
    // once it has rested a while, and the world wakes it when something around it changes.
    body_->forceActivationState(isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body_->setDeactivationTime(0);
    body_->setSleepingThresholds(kSleepLinear, kSleepAngular);
    if (becameDynamic || isKinematic) {
        // A body let go by its node starts at rest, not with the node's last motion.
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
    }
}

// Takes the collider out at once, since its shape may be replaced before the next rebuild.
// Dropping A from A, B, C leaves C, B in the compound and in both lists. Mass and centre stay as
// they were until that rebuild.
void Rigidbody::DropSolid(Collider& collider, btDiscreteDynamicsWorld& world) {
    auto* compound = dynamic_cast<btCompoundShape*>(shape_.get());
    for (size_t i = 0; compound && i < solids_.size(); ++i) {
        if (solids_[i] != &collider)
            continue;
        // Bullet fills the gap with the last child; the lists follow it.
        compound->removeChildShapeByIndex(int(i));
        solids_[i] = solids_.back();
        solids_.pop_back();
        solidPoses_[i] = solidPoses_.back();
        solidPoses_.pop_back();
        // Contacts that name children by index are stale now.
        world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(body_->getBroadphaseHandle(),
                                                                              world.getDispatcher());
        break;
    }
    dirty_ = true;
}

// Relies on solids_ having the order of the compound's children; an index outside it, such as -1,
// gives null.
Collider* Rigidbody::SolidAt(int childIndex) const {
    return childIndex >= 0 && size_t(childIndex) < solids_.size() ? solids_[size_t(childIndex)] : nullptr;
}

void Rigidbody::TakeNodePose() {
    btTransform now = WorldPose(GetNode());
    // Skipping an unmoved node lets a resting body sleep and spares Bullet's pose a lossy round
    // trip through the node.
    if (!isKinematic && SameTransform(now, nodePose_))
        return;
    btTransform t = now * comOffset_;
    // For a kinematic body the interpolation pose stays at the old place: Bullet takes its speed
    // from the difference, and with it pushes what it touches.
    body_->setWorldTransform(t);
    if (!isKinematic) {
        body_->setInterpolationWorldTransform(t); // a teleport, not a motion
        body_->activate();
    }
    nodePose_ = now;
}

// Sleeping bodies are written too, since a parent's write may have moved their nodes.
void Rigidbody::WriteNodePose() {
    if (isKinematic)
        return;
    btTransform t = body_->getWorldTransform() * comOffset_.inverse();
    Transform& node = GetTransform();
    node.SetPosition(ToGlm(t.getOrigin()));
    node.SetRotation(ToGlm(t.getRotation()));
}

void Rigidbody::NoteNodePose() {
    // Read from the node rather than from Bullet, because the conversion can change the last bits
    // and SameTransform compares exactly.
    nodePose_ = WorldPose(GetNode());
}

} // namespace platform

SR_REFLECT_NAMED(platform::Rigidbody, "Rigidbody") {
    // NeedsRebuild compares both fields with their built values, so a plain write to either takes
    // effect at the next sync.
    t.Field("mass", &platform::Rigidbody::mass).Field("isKinematic", &platform::Rigidbody::isKinematic);
}
