#pragma once
#include "platform/scene/Component.h"
#include "platform/ui/ButtonBinding.h"

#include <functional>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace platform {

class Graphic;

// A pressable area: the graphics of its node and of its children take the
// press, and it clicks when the pointer is released over it again. A button
// that is not interactable swallows presses without clicking. Its target
// graphic (the node's own when none is set) is tinted while it is held down
// or not interactable.
class Button : public Component {
public:
    bool interactable = true;
    // Calls set in data files, made on click before the listeners.
    std::vector<ButtonBinding> onClick;
    // The effect a click plays (a clip of content/audio/), or empty for none.
    std::string clickSound = "tap";
    Handle<Graphic> targetGraphic;
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Takes the node's graphic as the target when none is set.
    void Awake() override;
    // Tints the target graphic for this frame's state.
    void LateUpdate() override;
    void OnDisable() override;

    // Adds a listener from code; listeners are not copied when the node is cloned.
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Clicks: the bindings, then the listeners, in the order they were added.
    void Click();
    // Interactable, enabled and on an active node.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }

    // Set by the UI input step while the pointer holds this button down.
    void SetHeld(bool held) { held_ = held; }
    bool Held() const { return held_; }

private:
    std::vector<std::function<void()>> listeners_;
    bool held_ = false;
};

} // namespace platform
