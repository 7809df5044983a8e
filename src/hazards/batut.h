#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace platform {
class Node;
}

// A prop that spins about the vertical, its roll settling to level.
class batut : public platform::Component {
public:
    platform::Handle<platform::Node> rotate;
    float speed = 0;

    void Update() override;
};
