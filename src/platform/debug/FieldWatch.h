#pragma once
#include "platform/reflect/TypeInfo.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

class SceneTree;

// The fields a trace prints each frame, from a list "Type.field,Type.field":
// a component field of the first live component of that type in the loaded
// scenes (null when there is none), or a global field of the type.
class FieldWatch {
public:
    // Parses the list; false, with an error per bad entry, when any entry is unknown.
    bool Parse(const std::string& list, std::vector<std::string>& errors);
    // Adds each watched value to the frame object, named as given.
    void Fill(const SceneTree& tree, nlohmann::ordered_json& frame) const;
    bool Empty() const { return watches_.empty(); }

private:
    struct Watch {
        std::string label;
        const TypeInfo* type;
        const Field* field;
        const GlobalField* global;
    };
    std::vector<Watch> watches_;
};

} // namespace platform
