#pragma once
#include "platform/reflect/TypeInfo.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace platform {

// Every reflected type by name and by C++ type. Filled at start-up by the
// SR_REFLECT blocks of each type's source file.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    TypeInfo& Add(const std::string& name, std::type_index type);
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T> const TypeInfo* Find() const { return Find(std::type_index(typeid(T))); }
    // Joins each type to its base: the base's fields come first. Idempotent;
    // the engine calls it once start-up registration is over.
    void Link();
    // Every type, sorted by name.
    const std::map<std::string, std::unique_ptr<TypeInfo>>& All() const { return byName_; }

private:
    void Link(TypeInfo& info);
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

} // namespace platform
