#pragma once
#include <string>
#include <vector>

namespace platform {

// One problem found in a data file: which file, where in it (a JSON pointer)
// and what was expected there.
struct LoadError {
    std::string file;
    std::string pointer;
    std::string message;

    // "file:pointer: message", the form printed by validate and the log.
    std::string ToString() const;
};

using LoadErrors = std::vector<LoadError>;

} // namespace platform
