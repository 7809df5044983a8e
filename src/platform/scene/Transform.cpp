/*
 * Setters store local values and mark the subtree stale; the world matrix and rotation are
 * recomputed by LocalToWorld when a getter next asks. World-space setters convert through the
 * parent into local values and go through the local setters, so every change ends in MarkDirty. A
 * clean node never has a dirty ancestor, because LocalToWorld refreshes the parent chain first.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/Node.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace platform {

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(FromEuler(degrees));
}

void Transform::MarkDirty() const {
    if (dirty_)
        return; // descendants of a dirty node are dirty already
    // Counts only the step from clean to dirty: three setters in a row with no read between them
    // raise the revision once.
    dirty_ = true;
    ++revision_;
    for (const auto& child : owner_.Children())
        child->GetTransform().MarkDirty();
}

const glm::mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::toMat4(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        const Node* parent = owner_.Parent();
        // The parent's LocalToWorld also refreshes its rotation_, so this line must run before the
        // next one reads that field directly.
        localToWorld_ = parent ? parent->GetTransform().LocalToWorld() * local : local;
        rotation_ = parent ? parent->GetTransform().rotation_ * localRotation_ : localRotation_;
        dirty_ = false;
    }
    return localToWorld_;
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

void Transform::SetPosition(const glm::vec3& world) {
    const Node* parent = owner_.Parent();
    SetLocalPosition(parent ? parent->GetTransform().InverseTransformPoint(world) : world);
}

glm::quat Transform::Rotation() const {
    // Called for its side effect of bringing rotation_ up to date.
    LocalToWorld();
    return rotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    const Node* parent = owner_.Parent();
    // World is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent ? glm::inverse(parent->GetTransform().Rotation()) * world : world);
}

glm::vec3 Transform::EulerAngles() const {
    return ToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEuler(degrees));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

static float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0)
        d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in a float, which would leave the
    // range [0, 360).
    return d >= 360.0f ? 0.0f : d;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // Inverse of qy * qx * qz: read x from the forward axis' height, then y and z.
    glm::mat3 m = glm::toMat3(glm::normalize(q));
    float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) > 0.99999f) {
        // Looking straight up or down: fold z into y.
        x = sx > 0 ? 90.0f : -90.0f;
        // Only y - z (x = 90) or y + z (x = -90) can be recovered here: angles (90, 50, 20) come
        // back as (90, 30, 0).
        y = glm::degrees(std::atan2(-m[0][2], m[0][0]));
        z = 0;
    } else {
        x = glm::degrees(std::asin(sx));
        y = glm::degrees(std::atan2(m[2][0], m[2][2]));
        z = glm::degrees(std::atan2(m[0][1], m[1][1]));
    }
    return {Wrap360(x), Wrap360(y), Wrap360(z)};
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    // No direction to look along gives the identity, as normalizing a zero vector would yield NaN.
    if (glm::length(forward) < 1e-6f)
        return glm::quat(1, 0, 0, 0);
    glm::vec3 f = glm::normalize(forward);
    // An up parallel to forward spans no plane with it, so looking straight along the default +y
    // takes +z as up.
    glm::vec3 u = std::fabs(glm::dot(f, glm::normalize(up))) > 0.9999f ? glm::vec3(0, 0, 1) : up;
    return glm::quatLookAtLH(f, u);
}

} // namespace platform
