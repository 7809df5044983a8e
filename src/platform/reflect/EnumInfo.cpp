/*
 * Keeps the member names of enumerations in one table keyed by C++ type; registering a type again
 * replaces its members.
 */
#include "platform/reflect/EnumInfo.h"

namespace platform {

std::unordered_map<std::type_index, EnumInfo::Members>& EnumInfo::Table() {
    // Built on first use, so static initialisers in other source files can register before this
    // one is initialised.
    static std::unordered_map<std::type_index, Members> table;
    return table;
}

void EnumInfo::Register(std::type_index type, Members members) {
    Table()[type] = std::move(members);
}

const EnumInfo::Members* EnumInfo::Find(std::type_index type) {
    auto it = Table().find(type);
    return it == Table().end() ? nullptr : &it->second;
}

} // namespace platform
