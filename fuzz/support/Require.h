#pragma once
#include <string>

namespace fuzzing {

// Stops the process with the reason when a promise of the code under test is
// broken, so that the fuzzer keeps the input as a crash.
void Require(bool holds, const std::string& what);

} // namespace fuzzing
