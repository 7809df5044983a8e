#pragma once
#include "platform/reflect/FieldCodec.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

namespace platform {

class Component;

// A reflected field of a component type.
struct Field {
    std::string name;
    const FieldCodec* codec;
    std::function<void*(Component&)> access;
};

// What a type's check finds wrong with a component whose fields a data file set:
// the field it concerns and what was expected of it.
struct FieldProblem {
    std::string field;
    std::string message;
};

// A global (static) value reflected on a type, for traces.
struct GlobalField {
    std::string name;
    const FieldCodec* codec;
    void* address;
};

// The argument a bound operation takes.
enum class ArgKind { None, Bool, Int, Float };
using Argument = std::variant<std::monostate, bool, int, float>;

// A bindable operation of a component: buttons, animation events and named schedules call it by name.
struct Operation {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Argument&)> invoke;

    // Calls the operation; an argument of another kind is converted (a missing one is zero).
    void Call(Component& target, const Argument& argument) const;
};

// Reflected description of one component type (or of a type with only global fields).
class TypeInfo {
public:
    explicit TypeInfo(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    bool IsComponent() const { return bool(factory_); }

    // Fields of this type, its bases' first.
    const std::vector<Field>& Fields() const { return fields_; }
    const Field* FindField(const std::string& name) const;
    const std::vector<GlobalField>& Globals() const { return globals_; }
    const GlobalField* FindGlobal(const std::string& name) const;
    const Operation* FindOperation(const std::string& name) const;
    const std::vector<Operation>& Operations() const { return operations_; }
    // True when this type is `other` or derives from it (as registered).
    bool IsA(const TypeInfo& other) const;
    // What the checks of this type and its bases find wrong with the fields of a component of it.
    std::vector<FieldProblem> Check(const Component& component) const;

private:
    template <class T> friend class TypeBuilder;
    friend class TypeRegistry;
    friend class Component; // makes components through the factory
    std::string name_;
    std::optional<std::type_index> baseType_;
    const TypeInfo* base_ = nullptr;
    bool linked_ = false;
    std::function<std::unique_ptr<Component>()> factory_;
    std::function<std::optional<FieldProblem>(const Component&)> check_;
    std::vector<Field> fields_;
    std::vector<GlobalField> globals_;
    std::vector<Operation> operations_;
};

} // namespace platform
