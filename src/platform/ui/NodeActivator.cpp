/*
 * Exposes node activation as a named operation, passing the flag straight on to the node that owns
 * the component.
 */
#include "platform/ui/NodeActivator.h"

#include "platform/data/TypeBuilder.h"
#include "platform/scene/Node.h"

SR_REFLECT_NAMED(platform::NodeActivator, "NodeActivator") {
    t.Operation("SetActive", &platform::NodeActivator::SetActive);
}

namespace platform {

void NodeActivator::SetActive(bool active) {
    GetNode().SetActive(active);
}

} // namespace platform
