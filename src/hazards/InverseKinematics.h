#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {
class Node;
}

// A two-bone limb (upper arm, forearm, hand) bent after the frame's updates
// so that its end reaches for the target, in the plane the elbow hint picks.
class InverseKinematics : public platform::Component {
public:
    platform::Handle<platform::Node> upperArm;
    platform::Handle<platform::Node> forearm;
    platform::Handle<platform::Node> hand;
    platform::Handle<platform::Node> elbow;
    platform::Handle<platform::Node> target;
    glm::vec3 uppperArm_OffsetRotation{0};
    glm::vec3 forearm_OffsetRotation{0};
    glm::vec3 hand_OffsetRotation{0};
    bool handMatchesTargetRotation = true;
    bool debug = false;
    float angle = 0;
    float upperArm_Length = 0;
    float forearm_Length = 0;
    float arm_Length = 0;
    float targetDistance = 0;
    float adyacent = 0;

    void Start() override;
    void LateUpdate() override;

    // The shoulder's bend in degrees for bone lengths a (upper) and b (forearm)
    // and a reach d: 0 with the upper arm on the shoulder-to-target line. Where
    // no triangle closes, the nearest one does: a reach inside the shortest the
    // chain folds to gives the folded arm, a reach of 0 the straight one.
    static float BendAngle(float a, float b, float d, float* adjacent = nullptr);

private:
    bool Complete() const;
    bool BonesHaveLength() const;

    bool reported = false;
};
