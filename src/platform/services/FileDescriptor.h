#pragma once
#include <string>

namespace platform {

// Small POSIX file helpers shared by the stores that must control when data reaches the disk.
class FileDescriptor {
public:
    // Writes all of text to fd, going on after interrupted writes; false on any error.
    static bool WriteAll(int fd, const std::string& text);
};

} // namespace platform
