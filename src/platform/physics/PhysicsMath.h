#pragma once
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

class Node;

// Conversions between the engine's math (GLM) and Bullet's; both use the same axes.
inline btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// A node's world position and rotation, without scale, as a Bullet transform.
btTransform WorldPose(const Node& node);
// The product of the local scales from the node up to the root (absolute values; shear is ignored).
glm::vec3 WorldScale(const Node& node);
// Where a point of a node, with the node's rotation, lies in the unscaled frame of an ancestor.
// Built from local values only, so it stays bit-identical while the ancestor moves.
btTransform PoseInAncestor(const Node& node, const glm::vec3& localPoint, const Node& ancestor);
// Exact equality of two transforms: a node that has not moved gives the same bits again.
bool SameTransform(const btTransform& a, const btTransform& b);

} // namespace platform
