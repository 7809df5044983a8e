/*
 * Keeps a collider's Bullet shape, and the collision object of a static collider or trigger, in
 * step with its node. Enabling and disabling only register it with the world or take it out;
 * building, placing and noting the synced state are private steps for the friend classes. Each
 * step stores what it used, and later checks compare against that to skip unchanged work.
 */
#include "platform/physics/Collider.h"

#include "platform/data/TypeBuilder.h"
#include "platform/physics/ObjectTag.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

namespace platform {

Collider::~Collider() {
    // The engine frees its scene at shutdown without OnDisable.
    if (world_)
        world_->RemoveCollider(*this);
}

void Collider::OnEnable() {
    world_ = &PhysicsWorld::Current();
    world_->AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_)
        world_->RemoveCollider(*this);
    // Cleared so that the destructor does not remove the collider a second time.
    world_ = nullptr;
}

bool Collider::NeedsShape() const {
    // World scale is part of the test because it is baked into the shape, so rescaling a parent
    // also calls for a new one.
    return !shape_ || Dimensions() != builtDimensions_ || WorldScale(GetNode()) != builtScale_;
}

bool Collider::SyncedAsIs() const {
    // The public fields can change without touching the transform's revision, so they are compared
    // by value.
    return synced_ && GetTransform().Revision() == syncedRevision_ && center == syncedCenter_ &&
           isTrigger == syncedTrigger_ && shape_ && Dimensions() == builtDimensions_;
}

void Collider::NoteSynced() {
    GetTransform().LocalToWorld(); // from here on, any move of the node or above it changes the revision
    synced_ = true;
    syncedRevision_ = GetTransform().Revision();
    syncedCenter_ = center;
    syncedTrigger_ = isTrigger;
}

void Collider::BuildShape() {
    builtDimensions_ = Dimensions();
    builtScale_ = WorldScale(GetNode());
    shape_ = MakeShape(builtScale_);
    volume_ = Volume(builtScale_);
}

int Collider::StandaloneTag() const {
    return isTrigger ? ObjectTag::kTrigger : 0;
}
int Collider::OwnerSerial() const {
    return owner_ ? owner_->serial_ : 0;
}

bool Collider::PlaceStandalone(btCollisionWorld& world) {
    if (object_ && (object_->getCollisionShape() != shape_.get() ||
                    object_->getUserIndex() != StandaloneTag() || object_->getUserIndex2() != OwnerSerial()))
        RemoveStandalone(world); // the pair filter reads these only when the object enters
    btTransform pose = WorldShapePose();
    // Also reached when the object was just removed above, which then enters again with its new
    // shape, tag and owner serial.
    if (!object_) {
        bool isStatic = owner_ == nullptr;
        object_ = std::make_unique<btCollisionObject>();
        object_->setCollisionShape(shape_.get());
        object_->setUserPointer(this);
        object_->setUserIndex(StandaloneTag());
        object_->setUserIndex2(OwnerSerial());
        int flags = isStatic ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
        if (isTrigger)
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object_->setCollisionFlags(flags);
        // Static objects are kept out of the per-step bounds update; we update them when they move.
        object_->forceActivationState(isStatic ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        // The pose is set before the object is added because Bullet computes its broadphase bounds
        // on entry.
        object_->setWorldTransform(pose);
        placedPose_ = pose;
        world.addCollisionObject(object_.get());
        return true;
    }
    if (SameTransform(pose, placedPose_))
        return false;
    object_->setWorldTransform(pose);
    placedPose_ = pose;
    // An owned object stays active through DISABLE_DEACTIVATION, so the per-step update refreshes
    // its bounds; a sleeping static one needs it done here.
    if (!owner_)
        world.updateSingleAabb(object_.get());
    return true;
}

void Collider::RemoveStandalone(btCollisionWorld& world) {
    if (!object_)
        return;
    // The world keeps a plain pointer, so removal comes before the object is freed.
    world.removeCollisionObject(object_.get());
    object_.reset();
}

btTransform Collider::WorldShapePose() const {
    const Transform& t = GetTransform();
    // Scale moves the centre but is left out of the pose, since the shape already contains it: an
    // unrotated node at x = 10 with scale 2 and centre x = 1.5 puts the shape at x = 13.
    return btTransform(ToBullet(t.Rotation()), ToBullet(t.TransformPoint(center)));
}

btTransform Collider::ShapePoseIn(const Node& bodyNode) const {
    return PoseInAncestor(GetNode(), center, bodyNode);
}

} // namespace platform

SR_REFLECT_NAMED(platform::Collider, "Collider") {
    t.Field("center", &platform::Collider::center).Field("isTrigger", &platform::Collider::isTrigger);
}
