/*
 * Checks the member names of a JSON object up front and reports what is wrong to the shared
 * ReadContext: a value that is no object, a member outside the known list or, through Missing, one
 * that is absent.
 */
#include "platform/anim/ObjectReader.h"

#include <algorithm>

namespace platform {

ObjectReader::ObjectReader(const nlohmann::json& j, ReadContext& context,
                           std::initializer_list<const char*> known)
    : json_(j), context_(context), object_(j.is_object()) {
    if (!object_) {
        context_.Error("expected an object");
        return;
    }
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        bool isKnown = std::any_of(known.begin(), known.end(), [&](const char* k) { return key == k; });
        if (isKnown)
            continue;
        std::string names;
        // The separator goes before each name but the first: x and y give "x", "y".
        for (const char* k : known)
            names += (names.empty() ? "" : ", ") + ('"' + std::string(k) + '"');
        // Declared before the error and gone with this pass of the loop, so it covers this
        // member's error alone.
        PointerScope at(context_, key);
        context_.Error("unknown member \"" + key + "\"; expected one of " + names);
    }
}

void ObjectReader::Missing(const char* key, const std::string& expected) {
    context_.Error("missing member \"" + std::string(key) + "\": " + expected);
}

} // namespace platform
