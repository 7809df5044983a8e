#pragma once
#include "platform/core/Handle.h"
#include "platform/data/FieldTraits.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

#include <string>

namespace platform {

// A button's call set in a data file: an operation by name on a component,
// with its argument. Written {"target": {"ref": id}, "operation": "Name",
// "argument": true}; the reference names the component, or a node whose
// component with that operation is meant.
struct ButtonBinding {
    Handle<Component> target;
    std::string operation;
    Argument argument;

    // Calls the operation through the reflection registry; a lost target or
    // operation is logged and skipped.
    void Invoke() const;
};

template <> struct FieldTraits<ButtonBinding> {
    static std::string Expected() {
        return "a binding {\"target\": {\"ref\": id}, \"operation\": name, \"argument\": value}";
    }
    static void Read(const nlohmann::json& j, ButtonBinding& out, ReadContext& ctx);
    static nlohmann::json Write(const ButtonBinding& binding);
    static void Remap(ButtonBinding& binding, const RemapTable& table) {
        binding.target = Handle<Component>::FromId(ReferenceTraits::RemapId(binding.target.Id(), table));
    }
};

} // namespace platform
