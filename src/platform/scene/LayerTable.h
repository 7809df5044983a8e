#pragma once
#include <array>
#include <string>
#include <string_view>

namespace platform {

// The engine's layer names by number. Contacts are classified by comparing a
// node's layer number with the number a name has here; 8 is "Danger".
class LayerTable {
public:
    static constexpr int kCount = 32;
    // The number of a layer name, or -1 when the table has no such name.
    static int NameToLayer(const std::string& name);

private:
    static const std::array<std::string_view, kCount>& Names();
};

} // namespace platform
