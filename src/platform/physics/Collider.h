#pragma once
#include "platform/scene/Component.h"

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

namespace platform {

class PhysicsWorld;
class Rigidbody;

// Base of the shapes that take part in physics. A solid collider belongs to
// the nearest rigid body on its node or an ancestor (as a part of that body's
// compound shape); without one it is a static collider. A trigger collider
// pushes nothing: its overlaps reach components as OnTriggerEnter. Node scale
// applies to the shape. Deactivation takes it out of the world.
class Collider : public Component {
public:
    ~Collider() override;

    // Offset of the shape from the node, in the node's local (scaled) space.
    glm::vec3 center{0, 0, 0};
    // Reports overlaps instead of pushing.
    bool isTrigger = false;

    // The body this collider belonged to at the last physics step, or nullptr (static).
    Rigidbody* AttachedRigidbody() const { return owner_; }

    // Joins the physics world (from the next step) and leaves it at once.
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The numbers the shape is made of; a change rebuilds the shape at the next step.
    virtual glm::vec4 Dimensions() const = 0;
    // The shape centred on the origin, its dimensions multiplied by the node's world scale.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
    // Volume of that shape; it shares a body's mass among its colliders.
    virtual float Volume(const glm::vec3& scale) const = 0;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class TriggerTracker;

    // True when the dimensions or the node's scale differ from the built shape.
    bool NeedsShape() const;
    void BuildShape();
    // Puts this collider in the world as an object of its own (a static
    // collider, or a trigger that follows its node), or moves that object; true when it was placed anew
    // or moved.
    bool PlaceStandalone(btCollisionWorld& world);
    void RemoveStandalone(btCollisionWorld& world);
    // Where the shape lies: in the world, or in the frame of an ancestor body's node.
    btTransform WorldShapePose() const;
    btTransform ShapePoseIn(const Node& bodyNode) const;
    int StandaloneTag() const;
    int OwnerSerial() const;
    // True while nothing the world takes from this collider changed since NoteSynced: its node's pose and
    // parents, its centre, kind and dimensions.
    bool SyncedAsIs() const;
    void NoteSynced();

    PhysicsWorld* world_ = nullptr;
    Rigidbody* owner_ = nullptr;
    bool inCompound_ = false;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    glm::vec4 builtDimensions_{0};
    glm::vec3 builtScale_{0};
    float volume_ = 0;
    // Order of entering the world; trigger contacts are told in this order.
    uint64_t serial_ = 0;
    btTransform placedPose_ = btTransform::getIdentity();
    bool synced_ = false;
    uint32_t syncedRevision_ = 0;
    glm::vec3 syncedCenter_{0};
    bool syncedTrigger_ = false;
};

} // namespace platform
