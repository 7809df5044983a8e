#pragma once
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// Member names of reflected enumerations, so data files and traces use names.
class EnumInfo {
public:
    using Members = std::vector<std::pair<std::string, int>>;
    static void Register(std::type_index type, Members members);
    // The members of an enumeration, or nullptr when it was never registered.
    static const Members* Find(std::type_index type);

private:
    static std::unordered_map<std::type_index, Members>& Table();
};

} // namespace platform

#define SR_ENUM_CONCAT2(a, b) a##b
#define SR_ENUM_CONCAT(a, b) SR_ENUM_CONCAT2(a, b)
// Registers the member names of an enumeration: SR_ENUM(HandState, {{"start", 0}, ...});
#define SR_ENUM(Type, ...)                                                                                   \
    static const bool SR_ENUM_CONCAT(sr_enum_registered_, __LINE__) =                                        \
        (::platform::EnumInfo::Register(std::type_index(typeid(Type)),                                       \
                                        ::platform::EnumInfo::Members __VA_ARGS__),                          \
         true)
