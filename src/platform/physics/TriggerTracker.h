#pragma once
#include "platform/core/Handle.h"

#include <btBulletCollisionCommon.h>
#include <cstdint>
#include <vector>

namespace platform {

class Collider;

// The collider pairs with a trigger among them that overlap, step by step.
// After each step it tests the pairs with a trigger that Bullet's broadphase
// found (Bullet's own contact search passes them over: they push nothing),
// compares them with the step before and tells the components of the pairs
// that began to overlap, in a fixed order.
class TriggerTracker {
public:
    // Tests this step's candidate pairs at the bodies' poses after the step.
    void Collect(btOverlappingPairCache& pairs);
    // Sends OnTriggerEnter for each pair that overlaps now and did not at the
    // step before; pairs whose colliders died or left meanwhile are dropped.
    void DispatchEntered();

private:
    // Two colliders, the one that entered the world first as `a`; pairs sort
    // by that order, which the same run always repeats. A collider that
    // leaves and comes back enters with a new serial: its overlaps are new.
    struct Pair {
        uint64_t serialA;
        uint64_t serialB;
        ObjectId a;
        ObjectId b;
        friend auto operator<=>(const Pair&, const Pair&) = default;
    };
    static Pair MakePair(const Collider& x, const Collider& y);

    // A convex shape of an object where it lies, with its bounds; a body's parts are numbered as its
    // compound shape's children.
    struct Part {
        const btConvexShape* shape;
        btTransform pose;
        int index;
        btVector3 low, high;
    };
    static void PartsOf(const btCollisionObject& object, std::vector<Part>& parts);
    void AddTouching(const btCollisionObject& a, const btCollisionObject& b);
    static Collider* ColliderOf(const btCollisionObject& object, int childIndex);
    // Tells the components of the receiver's node, and of its body's node when
    // that is another node, that `other` entered.
    static void Notify(Collider& receiver, const Handle<Collider>& other);

    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    // Kept from pair to pair to spare allocations.
    std::vector<Part> partsA_, partsB_;
};

} // namespace platform
