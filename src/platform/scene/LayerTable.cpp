/*
 * Maps layer names to numbers by their position in a fixed table, so moving an entry renumbers its
 * layer; "Star" gives 9.
 */
#include "platform/scene/LayerTable.h"

namespace platform {

const std::array<std::string_view, LayerTable::kCount>& LayerTable::Names() {
    // Unnamed numbers stay empty.
    static const std::array<std::string_view, kCount> names = {
        "Default", "TransparentFX", "Ignore Raycast", "",    "Water",  "UI", "",
        "",        "Danger",        "Star",           "Bot", "Finish",
    };
    return names;
}

int LayerTable::NameToLayer(const std::string& name) {
    // Slots past the listed names hold empty views, which an empty name would match.
    if (name.empty())
        return -1;
    for (int i = 0; i < kCount; ++i)
        if (name == Names()[size_t(i)])
            return i;
    return -1;
}

} // namespace platform
