#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace platform {
class Node;
}

// A label in the scene that turns to face away from the main camera,
// optionally with half the tilt.
class BillboardScript : public platform::Component {
public:
    bool half = false;
    platform::Handle<platform::Node> cam;

    void Update() override;
};
