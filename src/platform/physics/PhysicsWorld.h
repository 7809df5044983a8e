#pragma once
#include "platform/engine/EngineSystem.h"
#include "platform/physics/TriggerTracker.h"

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class CharacterJoint;
class Collider;
class Node;
class Rigidbody;

// The engine's physics on Bullet. Each physics step (after the components'
// FixedUpdate) it brings Bullet up to date with the scene (colliders and
// bodies that came or went, shapes, kinematic bodies to their nodes' poses),
// makes one Bullet step, closes what the step left open at the joints, writes
// the dynamic bodies' poses to their nodes and then reports the trigger
// overlaps that began. The components register
// themselves while they are enabled on active nodes.
class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current engine's physics, made on first use.
    static PhysicsWorld& Current();

    void FixedStep(float dt) override;

    // Registration, by the components' OnEnable and OnDisable.
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddJoint(CharacterJoint& joint);
    void RemoveJoint(CharacterJoint& joint);

    // Brings one body up to date before a call that reads or changes its motion.
    void SyncBody(Rigidbody& body);

private:
    // Brings the whole world up to date with the scene (done before each step).
    void Sync();
    void CloseJointGaps();
    // Bullet's pair test: pairs need a body, never two parts of one body, and
    // either a trigger or a dynamic body.
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    Rigidbody* FindOwner(const Collider& collider) const;
    void SyncCollider(Collider& collider);
    void Detach(Collider& collider);
    std::vector<Collider*> SolidsOf(const Rigidbody& body) const;
    void SyncBodyShape(Rigidbody& body);
    void WakeWithin(const btVector3& low, const btVector3& high);
    void WakeAround(const btCollisionObject& object);
    void WritePoses();
    void SortBodies();

    // Declared first so that it outlives the Bullet world that calls it.
    PairFilter filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    // Parents before children, so that writing a pose never moves a body written earlier.
    std::vector<Rigidbody*> bodies_;
    std::unordered_map<const Node*, Rigidbody*> bodyByNode_;
    std::vector<Collider*> colliders_;
    std::vector<CharacterJoint*> joints_;
    TriggerTracker triggers_;
    int nextSerial_ = 1;
    uint64_t nextColliderSerial_ = 1;
    // Something registered or left since the last Sync.
    bool changed_ = false;
};

} // namespace platform
