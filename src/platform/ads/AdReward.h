#pragma once
#include <string>

namespace platform {

// The reward a network attaches to a rewarded ad; the game decides what it grants.
struct AdReward {
    std::string label;
    int amount = 0;
};

} // namespace platform
