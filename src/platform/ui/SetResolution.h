#pragma once
#include "platform/scene/Component.h"

namespace platform {

// A component without behaviour: placing it on a node changes nothing.
class SetResolution : public Component {
public:
    // Does nothing.
    void Awake() override {}
};

} // namespace platform
