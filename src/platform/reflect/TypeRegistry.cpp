/*
 * Owns the type descriptions and indexes them by name and by C++ type. Both maps lead to the same
 * TypeInfo, owned by byName_, so byType_ holds plain pointers. Link runs after the types are
 * added, because a base may be registered later than a type derived from it.
 */
#include "platform/reflect/TypeRegistry.h"

#include <cassert>

namespace platform {

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(const std::string& name, std::type_index type) {
    assert(!byName_.count(name) && "type registered twice");
    auto info = std::make_unique<TypeInfo>(name);
    TypeInfo* raw = info.get();
    byName_[name] = std::move(info);
    byType_.emplace(type, raw);
    return *raw;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

void TypeRegistry::Link() {
    for (auto& [name, info] : byName_)
        Link(*info);
}

void TypeRegistry::Link(TypeInfo& info) {
    if (info.linked_)
        return;
    // A type can be reached both from the loop over all types and through a derived type; the mark
    // makes it take its base's fields only once.
    info.linked_ = true;
    if (!info.baseType_)
        return;
    auto it = byType_.find(*info.baseType_);
    assert(it != byType_.end() && "base type is not reflected");
    TypeInfo& base = *it->second;
    // The base is linked first so that its list is complete when copied: for C derived from B
    // derived from A, the fields end up in the order A, B, C.
    Link(base);
    info.base_ = &base;
    info.fields_.insert(info.fields_.begin(), base.fields_.begin(), base.fields_.end());
}

} // namespace platform
