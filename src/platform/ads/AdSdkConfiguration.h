#pragma once
#include <string>

namespace platform {

// What the ad SDK reports once it is initialised.
struct AdSdkConfiguration {
    // The name of the mediation network serving this build.
    std::string networkName;
    bool isTestMode = false;
};

} // namespace platform
