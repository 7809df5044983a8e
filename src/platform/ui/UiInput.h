#pragma once
#include "platform/core/Handle.h"
#include "platform/engine/EngineSystem.h"

#include <glm/vec2.hpp>

namespace platform {

class Button;
class Graphic;
class InputState;
class SceneTree;

// The UI's event step: each frame it reads the primary pointer and gives
// presses to buttons. The topmost raycast target under the pointer takes a
// press; its nearest button (on its node or above) is pressed, and clicks
// when the pointer is released over that same button. Owned by the engine
// (added by the first canvas); it runs after the tweens, also while game
// time is stopped.
class UiInput : public EngineSystem {
public:
    UiInput() : EngineSystem(SystemPhase::UiInput) {}
    void Animate(float dt) override;
    // One frame of pointer input over the tree at a screen size.
    void Step(const InputState& input, glm::vec2 screen, const SceneTree& tree);

    // The topmost enabled raycast target at a point (screen pixels, inside
    // the masks that enclose it) on a screen of the given size, or nullptr.
    static Graphic* Raycast(const SceneTree& tree, glm::vec2 point, glm::vec2 screen);
    // The button that a press at a point goes to, or nullptr.
    static Button* ButtonAt(const SceneTree& tree, glm::vec2 point, glm::vec2 screen);
    // The button being held down, if any.
    Button* Pressed() const;

private:
    Handle<Button> pressed_;
};

} // namespace platform
