#pragma once
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace platform {

class Node;

// Position, rotation and scale of a node relative to its parent, with the
// world values derived from the parent chain. Axes: +x right, +y up, +z forward
// (left-handed, as the game's data is written). Euler angles are degrees,
// applied z, then x, then y.
class Transform {
public:
    explicit Transform(Node& owner) : owner_(owner) {}

    const glm::vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p);
    const glm::quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    // World rotation as Euler angles in degrees, each in [0, 360).
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }

    // Local-to-world matrix, cached until this node or an ancestor moves.
    const glm::mat4& LocalToWorld() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    // Euler angles (degrees, z-x-y order) to a rotation and back.
    static glm::quat FromEuler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);
    // Rotation whose forward (+z) is along the direction, with up kept near `up`.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

    // Called by the node tree when the parent changes.
    void MarkDirty() const;
    // Grows whenever the world pose may have changed (this node or an ancestor moved, or the parent changed)
    // after it was last read: a reader that takes the revision after reading the pose knows the pose still
    // holds while the revision is the same.
    uint32_t Revision() const { return revision_; }

private:
    Node& owner_;
    glm::vec3 localPosition_{0, 0, 0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1, 1, 1};
    // The world pose, worked out when first asked for after a change.
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::quat rotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    mutable uint32_t revision_ = 0;
};

} // namespace platform
