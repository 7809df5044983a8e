/*
 * Finds what lies under the pointer and turns a press and its release into a button click. Raycast
 * and ButtonAt keep no state: a walk over the canvases yields the topmost graphic, and a climb
 * from its node yields the button. Step runs that search at the press and, before a click, again
 * at the release; pressed_ is all that links the two. Animate feeds Step from the current engine,
 * so Step can also run on another input and tree.
 */
#include "platform/ui/UiInput.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalker.h"
#include "platform/ui/Graphic.h"

#include <cmath>
#include <glm/matrix.hpp>
#include <vector>

namespace platform {

namespace {

// Remembers the last raycast target under the point in draw order: the topmost.
class HitVisitor final : public UiVisitor {
public:
    explicit HitVisitor(glm::vec2 point) : point_(point) {}

    void Enter(const UiElement& e) override {
        const bool inside = Inside(e.layout);
        // Pushed even when the point is outside, so that Leave's pop stays matched and the
        // children are clipped.
        if (e.maskGraphic)
            masks_.push_back(inside);
        if (!inside || Clipped())
            return;
        for (Graphic* g : e.node.GetComponents<Graphic>())
            if (g->Enabled() && g->raycastTarget)
                hit = g;
    }
    void Leave(const UiElement& e) override {
        if (e.maskGraphic)
            masks_.pop_back();
    }

    Graphic* hit = nullptr;

private:
    bool Inside(const RectLayout& layout) const {
        // A rect scaled to zero on an axis has no inverse and cannot be hit.
        if (std::abs(glm::determinant(layout.toScreen)) < 1e-12f)
            return false;
        return layout.Contains(glm::vec2(glm::inverse(layout.toScreen) * glm::vec3(point_, 1)));
    }
    // Outside one of the enclosing masks (the innermost one is the element's own when it has one).
    bool Clipped() const {
        for (bool inside : masks_)
            if (!inside)
                return true;
        return false;
    }
    glm::vec2 point_;
    std::vector<bool> masks_;
};

} // namespace

Graphic* UiInput::Raycast(const SceneTree& tree, glm::vec2 point, glm::vec2 screen) {
    HitVisitor visitor(point);
    CanvasWalker::WalkAll(tree, screen, visitor);
    return visitor.hit;
}

Button* UiInput::ButtonAt(const SceneTree& tree, glm::vec2 point, glm::vec2 screen) {
    Graphic* hit = Raycast(tree, point, screen);
    for (Node* n = hit ? &hit->GetNode() : nullptr; n; n = n->Parent()) {
        for (Button* b : n->GetComponents<Button>())
            if (b->Enabled())
                return b;
        // Checked after the node's buttons, so one on the root canvas itself still counts.
        if (n->GetComponent<Canvas>() && n->GetComponent<Canvas>()->IsRootCanvas())
            break;
    }
    return nullptr;
}

Button* UiInput::Pressed() const {
    return pressed_.Get();
}

void UiInput::Animate(float) {
    Engine& engine = Engine::Current();
    Step(engine.GetInput(), glm::vec2(engine.ScreenSize()), engine.Tree());
}

void UiInput::Step(const InputState& input, glm::vec2 screen, const SceneTree& tree) {
    // The press is handled before the release, so a tap that begins and ends within one frame
    // still clicks.
    if (input.pointerPressed) {
        if (Button* old = pressed_.Get())
            old->SetHeld(false);
        pressed_ = ButtonAt(tree, input.pointerPosition, screen);
        if (Button* b = pressed_.Get())
            b->SetHeld(b->IsInteractable());
    }
    if (!input.pointerReleased)
        return;
    Button* pressed = pressed_.Get();
    // Cleared before Click, so that no button counts as pressed while it runs.
    pressed_ = nullptr;
    if (pressed)
        pressed->SetHeld(false);
    if (pressed && pressed->IsInteractable() && ButtonAt(tree, input.pointerPosition, screen) == pressed)
        pressed->Click();
}

} // namespace platform
