/*
 * Checks that a JSON value is an object holding only known members, and words the errors for a
 * wrong value, an unknown member and a missing one. The errors go to the ReadContext, which adds
 * the current place.
 */
#include "platform/data/ObjectReader.h"

#include <algorithm>

namespace platform {

ObjectReader::ObjectReader(const nlohmann::json& j, ReadContext& context,
                           std::initializer_list<const char*> known)
    : json_(j), context_(context), object_(j.is_object()) {
    if (!object_)
        context_.Error("expected an object");
    else
        CheckMembers(j, context_, std::vector<std::string>(known.begin(), known.end()));
}

void ObjectReader::CheckMembers(const nlohmann::json& j, ReadContext& context,
                                const std::vector<std::string>& known) {
    // A non-object passes in silence here; reporting it is left to the caller, as the constructor
    // does.
    if (!j.is_object())
        return;
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        if (std::find(known.begin(), known.end(), key) != known.end())
            continue;
        // Entering the key makes the error point at the unknown member, not at its object.
        PointerScope at(context, key);
        context.Error("unknown member \"" + key + "\"; expected one of " + Quoted(known));
    }
}

std::string ObjectReader::Quoted(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "\"" : ", \"") + name + "\"";
    return out;
}

// The error lands on the enclosing object, since an absent member has no place of its own.
void ObjectReader::Missing(const char* key, const std::string& expected) {
    context_.Error("missing member \"" + std::string(key) + "\": " + expected);
}

} // namespace platform
