#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {

// Parses the JSON text of a data file (comments allowed) within limits the
// readers can rely on: nesting at most kMaxDepth arrays and objects deep (so
// that nothing that walks the value recursively can run out of stack) and
// every number within the range of a double.
class JsonParser {
public:
    static constexpr int kMaxDepth = 128;

    // The value, or nothing with what is wrong and where (line and column) in `error`.
    static std::optional<nlohmann::json> Parse(const std::string& text, std::string& error);
};

} // namespace platform
