/*
 * Finds a material's integer properties by name, searching a short table for the slot to read or
 * write.
 */
#include "platform/ui/Material.h"

namespace platform {

// The order must match values_ and the fixed slots the header's accessors read, such as 5 for
// ColorMask.
static constexpr std::array<const char*, 6> kPropertyNames{
    "_Stencil", "_StencilComp", "_StencilOp", "_StencilReadMask", "_StencilWriteMask", "_ColorMask"};

int Material::Index(const std::string& name) {
    for (size_t i = 0; i < kPropertyNames.size(); ++i)
        if (name == kPropertyNames[i])
            return int(i);
    return -1;
}

bool Material::SetInt(const std::string& name, int value) {
    int i = Index(name);
    if (i < 0)
        return false;
    values_[size_t(i)] = value;
    return true;
}

int Material::GetInt(const std::string& name) const {
    int i = Index(name);
    return i < 0 ? 0 : values_[size_t(i)];
}

} // namespace platform
