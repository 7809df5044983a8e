/*
 * Reads, writes and runs the calls that a data file attaches to a button. Reading resolves the
 * reference to a component at once and uses the operation's name to choose it, so the operation is
 * parsed before the target. Invoke looks the operation up again by name on the target's type and
 * passes the stored argument.
 */
#include "platform/ui/ButtonBinding.h"

#include "platform/core/Log.h"
#include "platform/data/ObjectReader.h"
#include "platform/reflect/ArgumentTraits.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

namespace {

// The component the reference names that has the operation.
Component* FindTarget(const std::string& id, const std::string& operation, ReadContext& ctx) {
    // Asks the context for a component under this id once per component type that has the
    // operation. When several would match, the first type in registry order wins.
    for (const auto& [name, type] : TypeRegistry::Instance().All())
        if (type->IsComponent() && type->FindOperation(operation))
            if (Component* c = ctx.FindComponent(id, *type))
                return c;
    return nullptr;
}

} // namespace

void ButtonBinding::Invoke() const {
    Component* c = target.Get();
    if (!c) {
        Log::Warning("A button's binding to \"" + operation + "\" has lost its target");
        return;
    }
    if (const Operation* op = c->Type().FindOperation(operation))
        op->Call(*c, argument);
    else
        Log::Warning("A button's target " + c->Type().Name() + " has no operation \"" + operation + "\"");
}

void FieldTraits<ButtonBinding>::Read(const nlohmann::json& j, ButtonBinding& out, ReadContext& ctx) {
    if (!j.is_object())
        return ctx.Error("expected " + Expected());
    ObjectReader::CheckMembers(j, ctx, {"target", "operation", "argument"});
    // Filled apart from out, which stays untouched when a check below returns early.
    ButtonBinding binding;
    {
        // The inner block ends this scope before the next member is read, so an error is reported
        // against the member it belongs to.
        PointerScope at(ctx, "operation");
        if (!j.contains("operation") || !j["operation"].is_string() ||
            j["operation"].get<std::string>().empty())
            return ctx.Error("expected the name of an operation");
        binding.operation = j["operation"].get<std::string>();
    }
    if (j.contains("argument")) {
        PointerScope at(ctx, "argument");
        FieldTraits<Argument>::Read(j["argument"], binding.argument, ctx);
    }
    PointerScope at(ctx, "target");
    std::string id;
    bool isNull = false;
    if (!j.contains("target"))
        return ctx.Error("a binding needs a target {\"ref\": id}");
    if (!ReferenceTraits::ReadId(j["target"], id, isNull, ctx))
        return;
    // A null reference can get through ReadId, but a binding without a target would have nothing
    // to call.
    if (isNull)
        return ctx.Error("a binding needs a target {\"ref\": id}");
    Component* target = FindTarget(id, binding.operation, ctx);
    if (!target)
        return ctx.Error("no component with an operation \"" + binding.operation + "\" is \"" + id +
                         "\" or on the node \"" + id + "\" in this file");
    binding.target = target;
    out = std::move(binding);
}

nlohmann::json FieldTraits<ButtonBinding>::Write(const ButtonBinding& binding) {
    nlohmann::json j{{"target", ReferenceTraits::WriteTarget(binding.target.Get())},
                     {"operation", binding.operation}};
    // An empty argument is left out of the file, and Read accepts a binding without one.
    if (!std::holds_alternative<std::monostate>(binding.argument))
        j["argument"] = FieldTraits<Argument>::Write(binding.argument);
    return j;
}

} // namespace platform
