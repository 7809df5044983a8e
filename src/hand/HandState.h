#pragma once
#include <cstdint>

// The hand's states on its path, in the order a run goes through them.
enum class HandState : int32_t {
    start = 0,
    stop = 1,
    forwardMove = 2,
    backMove = 3,
    prevCatching = 4,
    catching = 5,
    win = 6,
};
