/*
 * Bends a two-bone limb once per frame by the law of cosines. LateUpdate aims the upper arm
 * straight at the target, swings it off that line towards the elbow hint, then aims the forearm
 * and turns the hand. The order matters, since the measuring and the forearm's aim read positions
 * that earlier turns may have moved.
 */
#include "hazards/InverseKinematics.h"

#include "hazards/NodePath.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/scene/Node.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

using namespace platform;

SR_REFLECT(InverseKinematics) {
    t.Field("upperArm", &InverseKinematics::upperArm)
        .Field("forearm", &InverseKinematics::forearm)
        .Field("hand", &InverseKinematics::hand)
        .Field("elbow", &InverseKinematics::elbow)
        .Field("target", &InverseKinematics::target)
        .Field("uppperArm_OffsetRotation", &InverseKinematics::uppperArm_OffsetRotation)
        .Field("forearm_OffsetRotation", &InverseKinematics::forearm_OffsetRotation)
        .Field("hand_OffsetRotation", &InverseKinematics::hand_OffsetRotation)
        .Field("handMatchesTargetRotation", &InverseKinematics::handMatchesTargetRotation)
        .Field("debug", &InverseKinematics::debug)
        .Field("angle", &InverseKinematics::angle)
        .Field("upperArm_Length", &InverseKinematics::upperArm_Length)
        .Field("forearm_Length", &InverseKinematics::forearm_Length)
        .Field("arm_Length", &InverseKinematics::arm_Length)
        .Field("targetDistance", &InverseKinematics::targetDistance)
        .Field("adyacent", &InverseKinematics::adyacent);
}

namespace {

constexpr float kTiny = 1e-6f;
constexpr float kReach = 0.001f; // the chain never stretches fully straight

// A look rotation whose up hint may be zero or along the view: then any up across it.
glm::quat Look(const glm::vec3& forward, const glm::vec3& up) {
    glm::vec3 f = glm::length(forward) > kTiny ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    glm::vec3 u = glm::length(up) > kTiny ? glm::normalize(up) : glm::vec3(0, 1, 0);
    // Forward and up almost parallel leave the roll undefined, so world up stands in, or x when
    // the view itself is steep.
    if (std::fabs(glm::dot(f, u)) > 0.9999f)
        u = std::fabs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return Transform::LookRotation(f, u);
}

void AimAt(Transform& bone, const glm::vec3& at, const glm::vec3& up, const glm::vec3& offset) {
    // The offset multiplies on the right, so it turns the bone in its own frame, whichever way the
    // look points it.
    bone.SetRotation(Look(at - bone.Position(), up) * Transform::FromEuler(offset));
}

} // namespace

float InverseKinematics::BendAngle(float a, float b, float d, float* adjacent) {
    // Distance from the shoulder, along the line to the target, to the foot of the elbow's
    // perpendicular. Bones 3 and 4 with a reach of 5 give (9 - 16 + 25) / 10 = 1.8, and acos(1.8 /
    // 3) is about 53 degrees.
    float adj = d > kTiny ? (a * a - b * b + d * d) / (2 * d) : 0.0f;
    if (adjacent)
        *adjacent = adj;
    if (d <= kTiny || a <= kTiny)
        return 0;
    // Keeps the ratio inside acos's domain: bones 3 and 1 with a reach of 1 give 4.5 / 3 = 1.5,
    // clamped to 1, hence 0 degrees.
    return glm::degrees(std::acos(std::clamp(adj / a, -1.0f, 1.0f)));
}

void InverseKinematics::Start() {
    if (Complete() && !BonesHaveLength())
        Log::Error("InverseKinematics at " + NodePath::Of(GetNode()) +
                   ": a bone of length 0 (two joints at one place); the limb is not bent");
}

bool InverseKinematics::Complete() const {
    return upperArm && forearm && hand && elbow && target;
}

// Dereferences three handles untested, so callers check Complete() first.
bool InverseKinematics::BonesHaveLength() const {
    glm::vec3 u = upperArm->GetTransform().Position();
    glm::vec3 f = forearm->GetTransform().Position();
    glm::vec3 h = hand->GetTransform().Position();
    return glm::distance(u, f) > kTiny && glm::distance(f, h) > kTiny;
}

void InverseKinematics::LateUpdate() {
    if (!Complete() || !BonesHaveLength())
        return;
    Transform& upper = upperArm->GetTransform();
    Transform& fore = forearm->GetTransform();
    glm::vec3 goal = target->GetTransform().Position();
    glm::vec3 hint = elbow->GetTransform().Position();
    AimAt(upper, goal, hint - upper.Position(), uppperArm_OffsetRotation);

    glm::vec3 shoulder = upper.Position();
    upperArm_Length = glm::distance(shoulder, fore.Position());
    forearm_Length = glm::distance(fore.Position(), hand->GetTransform().Position());
    arm_Length = upperArm_Length + forearm_Length;
    // Held 0.1% short of full length: two bones of 1 reach at most 1.998, which leaves a bend of
    // about 2.6 degrees.
    targetDistance = std::min(glm::distance(shoulder, goal), arm_Length - arm_Length * kReach);
    angle = BendAngle(upperArm_Length, forearm_Length, targetDistance, &adyacent);

    // Normal to the plane of shoulder, hint and elbow; turning by the negative angle about it
    // carries the elbow towards the hint. With the three in line it vanishes and the swing is
    // skipped.
    glm::vec3 bendAxis = glm::cross(hint - shoulder, fore.Position() - shoulder);
    if (glm::length(bendAxis) > kTiny)
        upper.SetRotation(glm::angleAxis(glm::radians(-angle), glm::normalize(bendAxis)) * upper.Rotation());
    AimAt(fore, goal, bendAxis, forearm_OffsetRotation);
    if (handMatchesTargetRotation)
        hand->GetTransform().SetRotation(target->GetTransform().Rotation() *
                                         Transform::FromEuler(hand_OffsetRotation));
}
