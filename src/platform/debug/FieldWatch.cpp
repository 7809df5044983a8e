/*
 * Resolves a comma-separated list of Type.field names once, then writes their current values into
 * a JSON object on each Fill. Parse keeps pointers to the registry's type and field entries, so
 * Fill looks up no names and reads each value through its codec.
 */
#include "platform/debug/FieldWatch.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneTree.h"

#include <sstream>

namespace platform {

bool FieldWatch::Parse(const std::string& list, std::vector<std::string>& errors) {
    // The list is read before an engine starts, and joining the types is what gives them their bases' fields.
    TypeRegistry::Instance().Link();
    // Collected apart from watches_, so a bad list leaves the earlier watches as they were.
    std::vector<Watch> parsed;
    std::stringstream in(list);
    std::string entry;
    size_t bad = 0;
    while (std::getline(in, entry, ',')) {
        // "A.x,,B.y" gives two watches, and an empty list succeeds with none. Spaces are not
        // trimmed: in "A.x, B.y" the second type is looked up as " B".
        if (entry.empty())
            continue;
        size_t dot = entry.find('.');
        const TypeInfo* type =
            dot == std::string::npos ? nullptr : TypeRegistry::Instance().Find(entry.substr(0, dot));
        if (!type) {
            errors.push_back("--watch: \"" + entry + "\" is not Type.field with a known type");
            ++bad;
            continue;
        }
        std::string name = entry.substr(dot + 1);
        const Field* field = type->FindField(name);
        // A component field hides a global of the same name, so exactly one of the two pointers is
        // set in a stored watch; Fill relies on that.
        const GlobalField* global = field ? nullptr : type->FindGlobal(name);
        if (!field && !global) {
            errors.push_back("--watch: " + type->Name() + " has no field \"" + name + "\"");
            ++bad;
            continue;
        }
        parsed.push_back({entry, type, field, global});
    }
    if (bad)
        return false;
    watches_ = std::move(parsed);
    return true;
}

void FieldWatch::Fill(const SceneTree& tree, nlohmann::ordered_json& frame) const {
    for (const Watch& w : watches_) {
        if (w.global) {
            frame[w.label] = w.global->codec->Write(w.global->address);
            continue;
        }
        std::vector<Component*> found = tree.FindAll(*w.type, true);
        frame[w.label] =
            found.empty() ? nlohmann::json(nullptr) : w.field->codec->Write(w.field->access(*found.front()));
    }
}

} // namespace platform
