#pragma once
#include "platform/reflect/FieldTraits.h"
#include "platform/reflect/TypeInfo.h"

#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// The argument of a bound operation in a data file (a button's binding, an
// animation event): true or false, an integer within 32 bits, or a number
// with a fraction or exponent within the range of a float. An integer beyond
// 32 bits is refused rather than taken as a float, so that an operation taking
// an int never receives a value it cannot hold.
template <> struct FieldTraits<Argument> {
    static std::string Expected() {
        return "a boolean, an integer within 32 bits or a number within the range of a float";
    }
    static void Read(const nlohmann::json& j, Argument& out, ReadContext& ctx);
    // False, leaving out unchanged, when j is none of the above.
    static bool Decode(const nlohmann::json& j, Argument& out);
    // Null for no argument.
    static nlohmann::json Write(const Argument& argument);
};

} // namespace platform
