#pragma once
#include "platform/scene/Component.h"
#include "platform/ui/ButtonBinding.h"

#include <functional>
#include <vector>

namespace platform {

// A pressable area: the graphics of its node and of its children take the
// press, and it clicks when the pointer is released over it again. A button
// that is not interactable swallows presses without clicking.
class Button : public Component {
public:
    bool interactable = true;
    // Calls set in data files, made on click before the listeners.
    std::vector<ButtonBinding> onClick;

    // Adds a listener from code; listeners are not copied when the node is cloned.
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Clicks: the bindings, then the listeners, in the order they were added.
    void Click();
    // Interactable, enabled and on an active node.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }

private:
    std::vector<std::function<void()>> listeners_;
};

} // namespace platform
