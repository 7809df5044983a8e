#include "platform/physics/PhysicsWorld.h"

#include "platform/engine/Engine.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ObjectTag.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace platform {

namespace {
// Metres per second squared, downward.
constexpr float kGravity = -9.81f;
// The solver's rounds a step.
constexpr int kIterations = 4;
// Rounds of closing the joints after a step, at most, until none was found open by a centimetre or more
// (docs/physics.md).
constexpr int kGapRounds = 24;
constexpr float kGapTolerance = 0.01f;
// How far ahead of a moving object the broadphase widens its bounds, in halves of their size: a body
// dragged along stays inside them for a few steps instead of being placed in Bullet's tree anew each step;
// the wider pairs this makes are sorted out by their own bounds (SolidPairs, the trigger tracker).
constexpr btScalar kBoundsAhead = 2;
// Bullet keeps pools of contact manifolds and collision algorithms and writes every slot of them at
// start (4,096 of each by default, 4.4 MB); the densest level holds about 75 manifolds and 120 pairs at
// once. Past a pool, Bullet allocates from the heap.
constexpr int kManifoldPool = 256;
constexpr int kAlgorithmPool = 512;

btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPool;
    return info;
}

// Bullet's contact search for the pairs that push; the trigger tracker tests the others itself. The
// broadphase keeps a pair while the two objects' widened bounds meet; while their own bounds (grown by the
// distance at which Bullet keeps contacts) stay apart there is nothing to find, and what was found of the
// pair before is let go, as Bullet does for the parts of a compound shape.
void SolidPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const btBroadphaseProxy& p = *pair.m_pProxy0;
    const btBroadphaseProxy& q = *pair.m_pProxy1;
    const auto* a = static_cast<const btCollisionObject*>(p.m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(q.m_clientObject);
    if (!a->hasContactResponse() || !b->hasContactResponse())
        return;
    if (TestAabbAgainstAabb2(p.m_aabbMin, p.m_aabbMax, q.m_aabbMin, q.m_aabbMax)) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    } else if (pair.m_algorithm) {
        pair.m_algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
    }
}

int Depth(const Node& node) {
    int depth = 0;
    for (const Node* n = node.Parent(); n; n = n->Parent())
        ++depth;
    return depth;
}
} // namespace

bool PhysicsWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    int ownerA = objectA->getUserIndex2();
    int ownerB = objectB->getUserIndex2();
    if (ownerA == ownerB)
        return false; // two static colliders, or two parts of one body
    int tags = objectA->getUserIndex() | objectB->getUserIndex();
    return (tags & (ObjectTag::kTrigger | ObjectTag::kDynamic)) != 0;
}

PhysicsWorld::PhysicsWorld()
    : EngineSystem(SystemPhase::Physics),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    world_->setGravity(btVector3(0, kGravity, 0));
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    dispatcher_->setNearCallback(&SolidPairs);
    // Moving objects update their bounds each step; static ones when they move.
    world_->setForceUpdateAllAabbs(false);
    world_->getSolverInfo().m_numIterations = kIterations;
    broadphase_->setVelocityPrediction(kBoundsAhead);
}

PhysicsWorld::~PhysicsWorld() {
    // Components outliving the system (none, in the engine's order) leave Bullet first.
    while (!joints_.empty())
        RemoveJoint(*joints_.back());
    while (!colliders_.empty())
        RemoveCollider(*colliders_.back());
    while (!bodies_.empty())
        RemoveBody(*bodies_.back());
}

PhysicsWorld& PhysicsWorld::Current() {
    return Engine::Current().GetOrAddSystem<PhysicsWorld>();
}

void PhysicsWorld::FixedStep(float dt) {
    Sync();
    world_->stepSimulation(dt, 0, dt);
    CloseJointGaps();
    WritePoses();
    triggers_.Collect(*world_->getPairCache());
    triggers_.DispatchEntered();
}

// Bullet's solver holds a joint through the bodies' speeds, so a chain pulled hard (a ragdoll dragged by one
// foot, its head pushed) comes apart within a step as its parts turn. After the step the joints' points are
// brought together again by moving the bodies, as Box2D closes its joints: each round closes every joint in
// turn, the move shared by the two bodies' masses and inertias.
void PhysicsWorld::CloseJointGaps() {
    if (std::none_of(joints_.begin(), joints_.end(), [](const CharacterJoint* j) { return j->Working(); }))
        return;
    for (int round = 0; round < kGapRounds; ++round) {
        float widest = 0;
        for (CharacterJoint* joint : joints_)
            widest = std::max(widest, joint->CloseGap());
        if (widest < kGapTolerance)
            return;
    }
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    bodyByNode_.try_emplace(&body.GetNode(), &body);
    bodies_.push_back(&body);
    body.Create(*world_, nextSerial_++);
    SortBodies();
    changed_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body.body_)
        WakeAround(*body.body_);
    for (CharacterJoint* joint : joints_)
        if (joint->Uses(body))
            joint->Drop(*world_);
    for (Collider* c : colliders_) {
        if (c->owner_ != &body)
            continue;
        // Its colliders stand alone, or join another body, at the next step.
        c->RemoveStandalone(*world_);
        c->owner_ = nullptr;
        c->inCompound_ = false;
    }
    body.Release(*world_);
    std::erase(bodies_, &body);
    if (auto it = bodyByNode_.find(&body.GetNode()); it != bodyByNode_.end() && it->second == &body) {
        bodyByNode_.erase(it);
        for (Rigidbody* other : bodies_) // a second body on the node takes over
            if (&other->GetNode() == &body.GetNode()) {
                bodyByNode_.emplace(&other->GetNode(), other);
                break;
            }
    }
    body.world_ = nullptr;
    changed_ = true;
}

void PhysicsWorld::AddCollider(Collider& collider) {
    collider.serial_ = nextColliderSerial_++;
    colliders_.push_back(&collider);
    changed_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.object_)
        WakeAround(*collider.object_);
    if (collider.inCompound_ && collider.owner_)
        collider.owner_->body_->activate();
    Detach(collider);
    collider.owner_ = nullptr;
    collider.inCompound_ = false;
    std::erase(colliders_, &collider);
    collider.world_ = nullptr;
    changed_ = true;
}

void PhysicsWorld::AddJoint(CharacterJoint& joint) {
    joints_.push_back(&joint);
    changed_ = true;
}

void PhysicsWorld::RemoveJoint(CharacterJoint& joint) {
    joint.Drop(*world_);
    std::erase(joints_, &joint);
    joint.world_ = nullptr;
}

void PhysicsWorld::Sync() {
    bool registered = changed_; // a body that came or went may own colliders that did not move
    changed_ = false;
    for (Collider* c : colliders_) {
        if (!registered && c->SyncedAsIs())
            continue;
        SyncCollider(*c);
        c->NoteSynced();
    }
    for (Rigidbody* b : bodies_) {
        SyncBodyShape(*b);
        b->TakeNodePose();
    }
    for (CharacterJoint* j : joints_)
        j->Refresh(*world_);
}

// A body resting on what moves or leaves (a floor, a joint's other body) must not sleep on in the air: Bullet
// wakes nothing for a static object, so the bodies whose bounds meet it are woken here.
void PhysicsWorld::WakeWithin(const btVector3& low, const btVector3& high) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            if (auto* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject)))
                body->activate();
            return true;
        }
    } waker;
    broadphase_->aabbTest(low, high, waker);
}

void PhysicsWorld::WakeAround(const btCollisionObject& object) {
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    WakeWithin(low, high);
}

void PhysicsWorld::SyncBody(Rigidbody& body) {
    if (changed_)
        Sync();
    else
        SyncBodyShape(body);
}

Rigidbody* PhysicsWorld::FindOwner(const Collider& collider) const {
    for (const Node* n = &collider.GetNode(); n; n = n->Parent())
        if (auto it = bodyByNode_.find(n); it != bodyByNode_.end())
            return it->second;
    return nullptr;
}

void PhysicsWorld::SyncCollider(Collider& c) {
    Rigidbody* owner = FindOwner(c);
    bool compound = owner && !c.isTrigger;
    bool reshape = c.NeedsShape();
    // Bodies by the old place and by the new one (or the new shape) both lose or gain a support.
    const btBroadphaseProxy* placed = c.object_ ? c.object_->getBroadphaseHandle() : nullptr;
    btVector3 oldLow = placed ? placed->m_aabbMin : btVector3(0, 0, 0);
    btVector3 oldHigh = placed ? placed->m_aabbMax : btVector3(0, 0, 0);
    if (reshape || owner != c.owner_ || compound != c.inCompound_) {
        Detach(c);
        if (reshape)
            c.BuildShape();
        c.owner_ = owner;
        c.inCompound_ = compound;
        if (compound)
            owner->dirty_ = true;
    }
    if (compound)
        return;
    if (!c.PlaceStandalone(*world_) || owner)
        return;
    if (placed)
        WakeWithin(oldLow, oldHigh);
    WakeAround(*c.object_);
}

void PhysicsWorld::Detach(Collider& c) {
    if (c.inCompound_ && c.owner_)
        c.owner_->DropSolid(c, *world_);
    c.RemoveStandalone(*world_);
}

std::vector<Collider*> PhysicsWorld::SolidsOf(const Rigidbody& body) const {
    std::vector<Collider*> out;
    for (Collider* c : colliders_)
        if (c->owner_ == &body && c->inCompound_)
            out.push_back(c);
    return out;
}

void PhysicsWorld::SyncBodyShape(Rigidbody& body) {
    if (body.NeedsRebuild() || body.SolidsMoved())
        body.Rebuild(*world_, SolidsOf(body));
}

void PhysicsWorld::WritePoses() {
    for (Rigidbody* b : bodies_)
        b->WriteNodePose();
    // Read back once all are written: a child body's node moved with its parent's.
    for (Rigidbody* b : bodies_)
        b->NoteNodePose();
}

void PhysicsWorld::SortBodies() {
    std::stable_sort(bodies_.begin(), bodies_.end(), [](const Rigidbody* a, const Rigidbody* b) {
        return Depth(a->GetNode()) < Depth(b->GetNode());
    });
}

} // namespace platform
