#pragma once
#include "platform/data/ReadContext.h"
#include "platform/reflect/FieldTraits.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

// Reads the members of one JSON object of a data file through the field
// traits, reporting a member of the wrong type, a missing required member or
// an unknown one at its place in the file.
class ObjectReader {
public:
    // Checks that j is an object whose members are all among `known`.
    ObjectReader(const nlohmann::json& j, ReadContext& context, std::initializer_list<const char*> known);

    // Reports each member of the object j whose name is not among `known`, at
    // that member, naming the members allowed. Every reader of data files says
    // it this one way.
    static void CheckMembers(const nlohmann::json& j, ReadContext& context,
                             const std::vector<std::string>& known);
    // "\"a\", \"b\", \"c\"": names as an error lists them.
    static std::string Quoted(const std::vector<std::string>& names);

    // False when the value was not an object; nothing else can then be read.
    bool IsObject() const { return object_; }
    bool Has(const char* key) const { return object_ && json_.contains(key); }
    const nlohmann::json& At(const char* key) const { return json_.at(key); }

    // Reads a member when present; leaves out as it was otherwise.
    template <class T> void Optional(const char* key, T& out) {
        if (!Has(key))
            return;
        PointerScope at(context_, key);
        FieldTraits<T>::Read(json_[key], out, context_);
    }
    // Reads a member, reporting its absence.
    template <class T> void Required(const char* key, T& out) {
        if (object_ && !Has(key))
            return Missing(key, FieldTraits<T>::Expected());
        Optional(key, out);
    }
    // Calls readItem on each element of an optional array member, at its place in the file.
    template <class F> void ForEach(const char* key, F&& readItem) {
        if (!Has(key))
            return;
        PointerScope at(context_, key);
        const auto& items = json_[key];
        if (!items.is_array())
            return context_.Error("expected an array");
        for (size_t i = 0; i < items.size(); ++i) {
            PointerScope item(context_, i);
            readItem(items[i]);
        }
    }
    // Reports a required member that is absent.
    void Missing(const char* key, const std::string& expected);

private:
    const nlohmann::json& json_;
    ReadContext& context_;
    bool object_;
};

} // namespace platform
