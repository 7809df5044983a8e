/*
 * Returns two fixed texts, with SR_VERSION settled at compile time.
 */
#include "platform/services/AppInfo.h"

namespace platform {

std::string AppInfo::ProductName() {
    return "Stretch Rescue";
}
std::string AppInfo::Version() {
    return SR_VERSION;
}

} // namespace platform
