#include "platform/ui/Button.h"

#include "platform/reflect/TypeBuilder.h"

namespace platform {

void Button::Click() {
    // Copies: a call may add or remove listeners, or destroy this button.
    const std::vector<ButtonBinding> bindings = onClick;
    const std::vector<std::function<void()>> listeners = listeners_;
    Handle<Button> self(this);
    for (const ButtonBinding& binding : bindings)
        binding.Invoke();
    for (const auto& listener : listeners)
        if (self)
            listener();
}

} // namespace platform

SR_REFLECT_NAMED(platform::Button, "Button") {
    t.Field("interactable", &platform::Button::interactable).Field("onClick", &platform::Button::onClick);
}
