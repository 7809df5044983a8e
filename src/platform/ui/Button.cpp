/*
 * Keeps one graphic's tint in step with the button's state and runs its calls on a click. SetHeld
 * and interactable only store flags, which LateUpdate turns into a tint. Click does not test
 * interactable itself, so the caller decides whether a press counts.
 */
#include "platform/ui/Button.h"

#include "platform/audio/Audio.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"

namespace platform {

void Button::Awake() {
    if (!targetGraphic)
        targetGraphic = GetNode().GetComponent<Graphic>();
}

void Button::LateUpdate() {
    if (Graphic* g = targetGraphic.Get())
        g->tint = !interactable ? disabledColor : held_ ? pressedColor : glm::vec4(1);
}

// Forgets the hold so that a button enabled again does not start out pressed, and restores white,
// which leaves the graphic's own colour unchanged.
void Button::OnDisable() {
    held_ = false;
    if (Graphic* g = targetGraphic.Get())
        g->tint = glm::vec4(1);
}

void Button::Click() {
    // Copies: a call may add or remove listeners, or destroy this button.
    const std::vector<ButtonBinding> bindings = onClick;
    const std::vector<std::function<void()>> listeners = listeners_;
    Handle<Button> self(this);
    if (!clickSound.empty())
        Audio::Current().PlayEffect(clickSound);
    for (const ButtonBinding& binding : bindings)
        binding.Invoke();
    // The handle turns null once a listener destroys this button, and the remaining listeners are
    // then skipped.
    for (const auto& listener : listeners)
        if (self)
            listener();
}

} // namespace platform

SR_REFLECT_NAMED(platform::Button, "Button") {
    using B = platform::Button;
    t.Field("interactable", &B::interactable)
        .Field("onClick", &B::onClick)
        .Field("clickSound", &B::clickSound)
        .Field("targetGraphic", &B::targetGraphic)
        .Field("pressedColor", &B::pressedColor)
        .Field("disabledColor", &B::disabledColor);
}
