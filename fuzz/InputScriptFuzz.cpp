#include "platform/input/InputScript.h"
#include "support/Require.h"

#include <cctype>

namespace {

// "fuzzed.txt:LINE: what", the form the run prints before it refuses the script.
bool SaysWhereAndWhat(const std::string& error) {
    const std::string file = "fuzzed.txt:";
    size_t at = file.size();
    if (error.compare(0, at, file) != 0)
        return false;
    size_t digits = at;
    while (digits < error.size() && std::isdigit(static_cast<unsigned char>(error[digits])))
        ++digits;
    return digits > at && error.compare(digits, 2, ": ") == 0 && error.size() > digits + 2;
}

} // namespace

// A scripted-input file: parsed whole, or refused with one error a bad line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::InputScript script;
    std::vector<std::string> errors;
    bool parsed = script.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzzed.txt", errors);
    fuzzing::Require(parsed == errors.empty(), parsed ? "parsed with errors" : "refused without an error");
    for (const std::string& e : errors)
        fuzzing::Require(SaysWhereAndWhat(e), "an error that does not say where and what: " + e);
    return 0;
}
