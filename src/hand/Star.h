#pragma once
#include "platform/core/Handle.h"
#include "platform/data/NodeTemplate.h"
#include "platform/scene/Component.h"

#include <memory>

namespace platform {
class Node;
}

// A spinning coin star on the track; collecting it plays its effect.
class Star : public platform::Component {
public:
    platform::Handle<platform::Node> starMesh;
    std::shared_ptr<const platform::NodeTemplate> fx;
    // Degrees per physics step.
    float speedRotation = 0;

    void Start() override;
    void FixedUpdate() override;

    // Collects the star: a pulse, the effect, and the star is gone.
    void DestroyStar();
};
