#include "platform/data/JsonParser.h"

#include <algorithm>

namespace platform {

namespace {

// Line and column of a byte offset, for syntax errors.
std::string LineColumn(const std::string& text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The library's document builder with a depth count; the parser calls these
// in place of the base's, so an over-deep document stops before it is built.
class LimitedBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    LimitedBuilder(nlohmann::json& root, const std::string& text)
        : json_sax_dom_parser(root, false), text_(text) {}

    bool start_object(size_t elements) { return Enter() && json_sax_dom_parser::start_object(elements); }
    bool start_array(size_t elements) { return Enter() && json_sax_dom_parser::start_array(elements); }
    bool end_object() {
        --depth_;
        return json_sax_dom_parser::end_object();
    }
    bool end_array() {
        --depth_;
        return json_sax_dom_parser::end_array();
    }
    bool parse_error(size_t position, const std::string& token, const nlohmann::json::exception& e) {
        // A number too large is told at its start, a syntax error at the character that broke it.
        size_t at = e.id == kNumberOverflow ? position - std::min(position, token.size())
                                            : std::max<size_t>(position, 1) - 1;
        error_ = "not valid JSON at " + LineColumn(text_, at) + ": " + Reason(e, token);
        return json_sax_dom_parser::parse_error(position, token, e);
    }
    const std::string& Error() const { return error_; }

private:
    // The library's error number for a number beyond a double.
    static constexpr int kNumberOverflow = 406;

    static std::string Reason(const nlohmann::json::exception& e, const std::string& token) {
        if (e.id == kNumberOverflow)
            return "the number " + token + " is beyond the range of a double";
        // Keep the reason, drop the library's own prefix and position.
        std::string what = e.what();
        auto colon = what.find(": ");
        return colon == std::string::npos ? what : what.substr(colon + 2);
    }
    bool Enter() {
        if (++depth_ <= JsonParser::kMaxDepth)
            return true;
        error_ = "nested deeper than " + std::to_string(JsonParser::kMaxDepth) +
                 " levels of arrays and objects, the limit for a data file";
        return false;
    }

    const std::string& text_;
    int depth_ = 0;
    std::string error_;
};

} // namespace

std::optional<nlohmann::json> JsonParser::Parse(const std::string& text, std::string& error) {
    nlohmann::json root;
    LimitedBuilder builder(root, text);
    if (nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, true))
        return root;
    error = builder.Error();
    return std::nullopt;
}

} // namespace platform
