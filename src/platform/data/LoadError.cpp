/*
 * Formats a load error as one line, showing an empty pointer as "/".
 */
#include "platform/data/LoadError.h"

namespace platform {

std::string LoadError::ToString() const {
    return file + ":" + (pointer.empty() ? std::string("/") : pointer) + ": " + message;
}

} // namespace platform
