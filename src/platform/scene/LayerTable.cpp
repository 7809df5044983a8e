#include "platform/scene/LayerTable.h"

namespace platform {

const std::array<const char*, LayerTable::kCount>& LayerTable::Names() {
    static const std::array<const char*, kCount> names = {
        "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Danger", "Star", "Bot", "Finish",
    };
    return names;
}

int LayerTable::NameToLayer(const std::string& name) {
    if (name.empty())
        return -1;
    for (int i = 0; i < kCount; ++i)
        if (name == Names()[size_t(i)])
            return i;
    return -1;
}

std::string LayerTable::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount)
        return {};
    return Names()[size_t(layer)];
}

} // namespace platform
