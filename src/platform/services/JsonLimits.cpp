/*
 * Measures JSON and words it for messages, with no state between calls. A counter over the raw
 * text finds excess nesting before parsing, a recursion with a shrinking limit does the same for a
 * parsed value, and strings being described go through the quoting function, which bounds their
 * length.
 */
#include "platform/services/JsonLimits.h"

#include <limits>

namespace platform {

namespace {

constexpr size_t kShownChars = 40;

} // namespace

std::optional<size_t> JsonLimits::TooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

bool JsonLimits::DeeperThan(const nlohmann::json& value, int maxDepth) {
    if (!value.is_structured())
        return false;
    // An empty list counts as a level too. With maxDepth 1, [[1]] hands its inner list a limit of
    // 0 and is deeper, while [1] ends at a scalar.
    if (maxDepth <= 0)
        return true;
    for (const auto& child : value)
        if (DeeperThan(child, maxDepth - 1))
            return true;
    return false;
}

std::string JsonLimits::Describe(const nlohmann::json& value) {
    if (value.is_object())
        return "an object of " + std::to_string(value.size()) + " keys";
    if (value.is_array())
        return "a list of " + std::to_string(value.size()) + " values";
    if (value.is_string())
        return Quote(value.get<std::string>());
    return value.dump();
}

bool JsonLimits::IsInt32(const nlohmann::json& value) {
    if (!value.is_number_integer())
        return false;
    // Compared unsigned first: 18446744073709551615 read as int64_t would wrap to -1 and pass as
    // an int.
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
    auto i = value.get<int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

std::string JsonLimits::Quote(const std::string& text) {
    bool cut = text.size() > kShownChars;
    // The cut counts bytes and may split a UTF-8 character; the replace handler below writes a
    // substitute where the default one would throw.
    nlohmann::json shown = cut ? text.substr(0, kShownChars) : text;
    return shown.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + (cut ? "..." : "");
}

} // namespace platform
