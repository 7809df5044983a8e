#pragma once
#include "platform/scene/Component.h"

namespace platform {

// Lets a data file's button binding show or hide a node: a popup's close
// button binds SetActive(false) on the popup's NodeActivator.
class NodeActivator : public Component {
public:
    // Activates or deactivates this component's node.
    void SetActive(bool active);
};

} // namespace platform
