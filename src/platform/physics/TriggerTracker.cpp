/*
 * Turns Bullet's contact manifolds into OnTriggerEnter calls. Collect builds a sorted list of
 * touching pairs without duplicates; DispatchEntered, run after it, subtracts the previous list
 * and notifies both sides of each remaining pair. Pairs hold ids instead of pointers, so a
 * collider that handlers destroy is noticed through its handle.
 */
#include "platform/physics/TriggerTracker.h"

#include "platform/physics/Collider.h"
#include "platform/physics/ObjectTag.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <iterator>

namespace platform {

namespace {
bool Live(const Handle<Collider>& c) {
    return c && c->IsActiveAndEnabled();
}
} // namespace

Collider* TriggerTracker::ColliderOf(const btCollisionObject& object, int childIndex) {
    // The kBody bit tells which type the user pointer holds, so it must be tested before the cast.
    if (object.getUserIndex() & ObjectTag::kBody)
        return static_cast<const Rigidbody*>(object.getUserPointer())->SolidAt(childIndex);
    return static_cast<Collider*>(object.getUserPointer());
}

TriggerTracker::Pair TriggerTracker::MakePair(const Collider& x, const Collider& y) {
    if (x.serial_ < y.serial_)
        return {x.serial_, y.serial_, x.Id(), y.Id()};
    return {y.serial_, x.serial_, y.Id(), x.Id()};
}

void TriggerTracker::Collect(btDispatcher& dispatcher) {
    current_.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        if (!((m.getBody0()->getUserIndex() | m.getBody1()->getUserIndex()) & ObjectTag::kTrigger))
            continue;
        for (int j = 0; j < m.getNumContacts(); ++j) {
            const btManifoldPoint& point = m.getContactPoint(j);
            if (point.getDistance() > 0)
                continue; // near, not touching
            Collider* a = ColliderOf(*m.getBody0(), point.m_index0);
            Collider* b = ColliderOf(*m.getBody1(), point.m_index1);
            if (a && b && a != b)
                current_.push_back(MakePair(*a, *b));
        }
    }
    // Sorting serves both unique and the later set_difference; two colliders touching at four
    // points would otherwise be listed four times.
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
}

void TriggerTracker::DispatchEntered() {
    std::vector<Pair> entered;
    // With current pairs 1-2 and 1-3 and previous pair 1-2, only 1-3 is new.
    std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                        std::back_inserter(entered));
    previous_ = current_;
    for (const Pair& p : entered) {
        auto a = Handle<Collider>::FromId(p.a);
        auto b = Handle<Collider>::FromId(p.b);
        if (Live(a) && Live(b))
            Notify(*a, b);
        // Checked again because a handler in the first Notify may have disabled or destroyed
        // either collider.
        if (Live(a) && Live(b))
            Notify(*b, a);
    }
}

void TriggerTracker::Notify(Collider& receiver, const Handle<Collider>& other) {
    // Node handles are gathered before any handler runs, since a handler may destroy the receiver;
    // it is not touched after that.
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
            // Once the other collider is gone, the remaining components on both nodes are skipped.
            if (!Live(other))
                return;
            if (c && c->IsActiveAndEnabled())
                c->OnTriggerEnter(*other);
        }
    }
}

} // namespace platform
