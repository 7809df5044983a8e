/*
 * Answers lookups on a reflected type and calls its operations with converted arguments. Operation
 * lookups, IsA and Check walk from the type up the base_ chain, whereas FindField scans a single
 * list, into which TypeRegistry::Link copies the base's fields. Until linking has run, base_ is
 * null and a type sees only what it declares itself.
 */
#include "platform/reflect/TypeInfo.h"

#include "platform/scene/Component.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

// A float toward zero as an int, held at the int's ends (NaN as 0): a float beyond them has no int value.
int SaturatedInt(float value) {
    if (std::isnan(value))
        return 0;
    // The bound is 2^31, which a float holds exactly; the largest int, 2147483647, would round up
    // to it. Anything that passes both bounds fits the cast below.
    if (value >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return int(value);
}

} // namespace

void Operation::Call(Component& target, const Argument& argument) const {
    auto asFloat = [&]() -> float {
        if (auto* f = std::get_if<float>(&argument))
            return *f;
        if (auto* i = std::get_if<int>(&argument))
            return float(*i);
        if (auto* b = std::get_if<bool>(&argument))
            return *b ? 1.0f : 0.0f;
        return 0.0f;
    };
    switch (arg) {
    case ArgKind::None:
        invoke(target, {});
        break;
    case ArgKind::Bool:
        // Any nonzero number counts as true, so 0.5 gives true.
        invoke(target, asFloat() != 0.0f);
        break;
    case ArgKind::Int: {
        auto* i = std::get_if<int>(&argument);
        // An int is passed on directly because a trip through float loses digits above 2^24:
        // 16777217 would arrive as 16777216. A float of 2.9 gives 2, and -2.9 gives -2.
        invoke(target, i ? *i : SaturatedInt(asFloat()));
        break;
    }
    case ArgKind::Float:
        invoke(target, asFloat());
        break;
    }
}

std::unique_ptr<Component> TypeInfo::Create() const {
    return factory_ ? factory_() : nullptr;
}

const Field* TypeInfo::FindField(const std::string& name) const {
    // The first match wins, so after linking a base's field is found before a derived one of the
    // same name.
    for (const Field& f : fields_)
        if (f.name == name)
            return &f;
    return nullptr;
}

const GlobalField* TypeInfo::FindGlobal(const std::string& name) const {
    for (const GlobalField& g : globals_)
        if (g.name == name)
            return &g;
    return nullptr;
}

const Operation* TypeInfo::FindOperation(const std::string& name) const {
    // The search starts at the type itself, so a derived operation takes precedence over a base's
    // of the same name.
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const Operation& op : t->operations_)
            if (op.name == name)
                return &op;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other)
            return true;
    return false;
}

std::vector<FieldProblem> TypeInfo::Check(const Component& component) const {
    std::vector<FieldProblem> problems;
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t->check_)
            if (std::optional<FieldProblem> problem = t->check_(component))
                problems.push_back(std::move(*problem));
    return problems;
}

} // namespace platform
