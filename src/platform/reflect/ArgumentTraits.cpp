/*
 * Converts JSON values to operation arguments and back; Decode picks the variant's alternative
 * from the JSON type, and Read adds the error report when it fails.
 */
#include "platform/reflect/ArgumentTraits.h"

namespace platform {

void FieldTraits<Argument>::Read(const nlohmann::json& j, Argument& out, ReadContext& ctx) {
    if (!Decode(j, out))
        ctx.Error("expected " + Expected());
}

bool FieldTraits<Argument>::Decode(const nlohmann::json& j, Argument& out) {
    if (j.is_boolean()) {
        out = j.get<bool>();
        return true;
    }
    // Integers are settled in this branch, so one that int refuses fails here instead of falling
    // through to float. A 3 becomes an int, while 3.0 becomes a float.
    if (j.is_number_integer()) {
        int integer = 0;
        if (!FieldTraits<int>::Decode(j, integer))
            return false;
        out = integer;
        return true;
    }
    float number = 0.0f;
    if (!FieldTraits<float>::Decode(j, number))
        return false;
    out = number;
    return true;
}

nlohmann::json FieldTraits<Argument>::Write(const Argument& argument) {
    if (const bool* b = std::get_if<bool>(&argument))
        return *b;
    if (const int* i = std::get_if<int>(&argument))
        return *i;
    if (const float* f = std::get_if<float>(&argument))
        return FieldTraits<float>::Write(*f);
    return nullptr;
}

} // namespace platform
