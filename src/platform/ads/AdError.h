#pragma once
#include <string>

namespace platform {

// Why the ad SDK could not load or show an ad.
struct AdError {
    // The network's error code (204: no fill).
    int code = 0;
    std::string message;
};

} // namespace platform
