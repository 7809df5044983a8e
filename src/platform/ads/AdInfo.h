#pragma once
#include <string>

namespace platform {

// What the ad SDK tells about one ad with its notifications.
struct AdInfo {
    std::string adUnitId;
    // The network that filled the ad.
    std::string networkName;
    // Revenue of the impression in dollars (0 until it is shown).
    double revenue = 0;
};

} // namespace platform
