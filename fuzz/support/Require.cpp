/*
 * Prints a broken promise to stderr and aborts, or returns when it holds.
 */
#include "support/Require.h"

#include <cstdio>
#include <cstdlib>

namespace fuzzing {

void Require(bool holds, const std::string& what) {
    if (holds)
        return;
    std::fprintf(stderr, "broken promise: %s\n", what.c_str());
    std::abort();
}

} // namespace fuzzing
