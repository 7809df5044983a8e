#pragma once
#include <string>

namespace platform {

// What the app says about itself: its product name and the build's version.
class AppInfo {
public:
    // "Stretch Rescue".
    static std::string ProductName();
    // The version of this build (the project version given to CMake).
    static std::string Version();
};

} // namespace platform
