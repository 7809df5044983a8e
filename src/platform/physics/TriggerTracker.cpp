/*
 * Finds which collider pairs touch a trigger after a step and reports the new ones to the
 * components concerned. Collect turns Bullet's candidate object pairs into a sorted list of
 * collider pairs, splitting objects into convex parts and testing these exactly. DispatchEntered
 * then subtracts the previous step's list and notifies both sides of what remains, so Collect has
 * to run first in each step. Pairs carry ids instead of pointers, because handlers may destroy
 * colliders while the list is being walked.
 */
#include "platform/physics/TriggerTracker.h"

#include "platform/physics/Collider.h"
#include "platform/physics/ObjectTag.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <algorithm>
#include <iterator>

namespace platform {

namespace {
bool Live(const Handle<Collider>& c) {
    return c && c->IsActiveAndEnabled();
}

// Bullet's shapes are a core grown by a margin (a sphere is a point grown by its radius): two shapes touch
// when their cores are no farther apart than their margins together, or overlap.
bool Touch(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
           const btTransform& poseB) {
    btGjkEpaSolver2::sResults result;
    // Only a starting direction for the search. Example: spheres of radius 0.5 and 0.3 with
    // centres 0.7 apart touch, since 0.7 <= 0.8.
    btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    if (btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result))
        return result.distance <= a.getMargin() + b.getMargin();
    // Distance returns false both when the cores overlap and when the search fails; only the
    // overlap counts as touching.
    return result.status == btGjkEpaSolver2::sResults::Penetrating;
}
} // namespace

Collider* TriggerTracker::ColliderOf(const btCollisionObject& object, int childIndex) {
    // The tag decides what the user pointer is cast to, so it must match the type stored there.
    if (object.getUserIndex() & ObjectTag::kBody)
        return static_cast<const Rigidbody*>(object.getUserPointer())->SolidAt(childIndex);
    return static_cast<Collider*>(object.getUserPointer());
}

TriggerTracker::Pair TriggerTracker::MakePair(const Collider& x, const Collider& y) {
    // Ordering by serial makes (7, 3) and (3, 7) the same pair, so duplicates collapse and steps
    // compare correctly.
    if (x.serial_ < y.serial_)
        return {x.serial_, y.serial_, x.Id(), y.Id()};
    return {y.serial_, x.serial_, y.Id(), x.Id()};
}

void TriggerTracker::PartsOf(const btCollisionObject& object, std::vector<Part>& parts) {
    parts.clear();
    const btCollisionShape& shape = *object.getCollisionShape();
    auto add = [&](const btCollisionShape& s, const btTransform& pose, int index) {
        if (!s.isConvex())
            return; // a body without solid colliders
        Part part{static_cast<const btConvexShape*>(&s), pose, index, {}, {}};
        s.getAabb(pose, part.low, part.high);
        parts.push_back(part);
    };
    if (!shape.isCompound()) {
        // -1 marks a shape that is not a compound's child.
        add(shape, object.getWorldTransform(), -1);
        return;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        add(*compound.getChildShape(i), object.getWorldTransform() * compound.getChildTransform(i), i);
}

void TriggerTracker::AddTouching(const btCollisionObject& a, const btCollisionObject& b) {
    PartsOf(a, partsA_);
    PartsOf(b, partsB_);
    for (const Part& x : partsA_)
        for (const Part& y : partsB_) {
            // The cheap box test comes first to spare the costly exact one.
            if (!TestAabbAgainstAabb2(x.low, x.high, y.low, y.high) ||
                !Touch(*x.shape, x.pose, *y.shape, y.pose))
                continue;
            Collider* ca = ColliderOf(a, x.index);
            Collider* cb = ColliderOf(b, y.index);
            if (ca && cb && ca != cb)
                current_.push_back(MakePair(*ca, *cb));
        }
}

void TriggerTracker::Collect(btOverlappingPairCache& pairs) {
    current_.clear();
    const btBroadphasePairArray& array = pairs.getOverlappingPairArray();
    for (int i = 0; i < pairs.getNumOverlappingPairs(); ++i) {
        const auto& a = *static_cast<const btCollisionObject*>(array[i].m_pProxy0->m_clientObject);
        const auto& b = *static_cast<const btCollisionObject*>(array[i].m_pProxy1->m_clientObject);
        // One trigger on either side is enough; solid against solid is skipped.
        if ((a.getUserIndex() | b.getUserIndex()) & ObjectTag::kTrigger)
            AddTouching(a, b);
    }
    // Both unique, which drops only neighbouring duplicates, and the later set_difference need
    // sorted input.
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
}

void TriggerTracker::DispatchEntered() {
    std::vector<Pair> entered;
    // With (1,2) before and (1,2), (1,5) now, only (1,5) is entered.
    std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                        std::back_inserter(entered));
    previous_ = current_;
    for (const Pair& p : entered) {
        auto a = Handle<Collider>::FromId(p.a);
        auto b = Handle<Collider>::FromId(p.b);
        if (Live(a) && Live(b))
            Notify(*a, b);
        // Checked again because the first side's handlers may have destroyed or disabled either
        // collider.
        if (Live(a) && Live(b))
            Notify(*b, a);
    }
}

void TriggerTracker::Notify(Collider& receiver, const Handle<Collider>& other) {
    // Nodes are gathered before any handler runs, so the receiver is not touched again if one
    // destroys it.
    std::vector<Handle<Node>> nodes{receiver.NodeHandle()};
    if (Rigidbody* body = receiver.AttachedRigidbody(); body && &body->GetNode() != &receiver.GetNode())
        nodes.push_back(body->NodeHandle());
    for (const Handle<Node>& node : nodes) {
        if (!node)
            continue;
        // A handler may add or destroy components: walk a copy, by handles.
        std::vector<Handle<Component>> components;
        for (const auto& c : node->Components())
            components.emplace_back(c.get());
        for (const Handle<Component>& c : components) {
            if (!Live(other))
                return;
            if (c && c->IsActiveAndEnabled())
                c->OnTriggerEnter(*other);
        }
    }
}

} // namespace platform
