#pragma once
#include <cstdint>

// The idle animations of the doll's figures; each member's name is also the
// name of the animator state that plays it.
enum class Anim : int32_t {
    Look = 0,
    Stay = 1,
    Idle = 2,
    LookAround = 3,
    Sit = 4,
    Rest = 5,
};
