/*
 * Writes a text in as many calls as it takes; a short write moves done forward, and the next call
 * starts at the first unwritten byte.
 */
#include "platform/services/FileDescriptor.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

bool FileDescriptor::WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

} // namespace platform
