#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Measures for JSON that comes from files a player can change: nesting is
// found on the text without recursion, and values are named in a few words
// in messages rather than printed whole, so neither a deep nor a large value
// can exhaust the stack or flood the log.
class JsonLimits {
public:
    // The byte offset at which the text nests deeper than maxDepth arrays and objects, if it does.
    static std::optional<size_t> TooDeepAt(std::string_view text, int maxDepth);
    // Whether the value nests deeper than maxDepth (a number is 0 deep, [1] is 1); recursion stops there.
    static bool DeeperThan(const nlohmann::json& value, int maxDepth);
    // The value when it is a short scalar, else its kind and size ("a list of 3 values").
    static std::string Describe(const nlohmann::json& value);
    // Whether the value is an integer that fits an int (never a wrapped one).
    static bool IsInt32(const nlohmann::json& value);
    // The text as a JSON string, cut to a few dozen characters.
    static std::string Quote(const std::string& text);
};

} // namespace platform
