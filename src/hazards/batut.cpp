/*
 * Turns one node a little each frame, yaw advancing while roll shrinks towards 0.
 */
#include "hazards/batut.h"

#include "platform/data/TypeBuilder.h"
#include "platform/engine/Time.h"
#include "platform/scene/Node.h"

#include <algorithm>

using namespace platform;

SR_REFLECT(batut) {
    t.Field("rotate", &batut::rotate).Field("speed", &batut::speed);
}

void batut::Update() {
    Node* node = rotate.Get();
    if (!node)
        return;
    Transform& r = node->GetTransform();
    glm::vec3 e = r.EulerAngles();
    // With speed 10 and a 0.02 s frame, t is 0.2: yaw gains 2 degrees and roll keeps 80%.
    float t = std::clamp(speed * Time::DeltaTime(), 0.0f, 1.0f);
    r.SetEulerAngles({e.x, e.y + speed * t, e.z * (1 - t)});
}
