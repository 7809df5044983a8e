/*
 * Derives unscaled Bullet poses and accumulated scales from the node tree, for building shapes and
 * spotting movement.
 */
#include "platform/physics/PhysicsMath.h"

#include "platform/scene/Node.h"

#include <glm/common.hpp>

namespace platform {

btTransform WorldPose(const Node& node) {
    const Transform& t = node.GetTransform();
    return btTransform(ToBullet(t.Rotation()), ToBullet(t.Position()));
}

glm::vec3 WorldScale(const Node& node) {
    glm::vec3 s(1.0f);
    for (const Node* n = &node; n; n = n->Parent())
        s *= glm::abs(n->GetTransform().LocalScale());
    return s;
}

btTransform PoseInAncestor(const Node& node, const glm::vec3& localPoint, const Node& ancestor) {
    glm::vec3 p = localPoint;
    glm::quat q(1, 0, 0, 0);
    // Stops below the ancestor, whose own position and rotation belong to the body's pose. With
    // node and ancestor the same, only the scale below applies: point (1,0,0) at scale 2 gives
    // (2,0,0).
    for (const Node* n = &node; n && n != &ancestor; n = n->Parent()) {
        const Transform& t = n->GetTransform();
        // Scale, then rotate, then move: the order that takes a point from a node's space to its
        // parent's.
        p = t.LocalPosition() + t.LocalRotation() * (t.LocalScale() * p);
        q = t.LocalRotation() * q;
    }
    // The ancestor's own scale stretches its local space but not its body frame.
    p *= WorldScale(ancestor);
    return btTransform(ToBullet(q), ToBullet(p));
}

bool SameTransform(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

} // namespace platform
