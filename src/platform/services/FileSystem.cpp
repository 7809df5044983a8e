/*
 * Forwards each virtual call to its POSIX function, leaving result and errno as they are. WriteAll
 * and ReadUpTo are loops over the virtual Write and Read, so an override of those two is felt
 * inside the loops as well.
 */
#include "platform/services/FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

FileSystem& FileSystem::Posix() {
    static FileSystem real;
    return real;
}

int FileSystem::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

ssize_t FileSystem::Read(int fd, void* data, size_t size) {
    return ::read(fd, data, size);
}

ssize_t FileSystem::ReadAt(int fd, void* data, size_t size, off_t offset) {
    return ::pread(fd, data, size, offset);
}

ssize_t FileSystem::Write(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}

int FileSystem::Stat(int fd, struct stat& status) {
    return ::fstat(fd, &status);
}

int FileSystem::Truncate(int fd, off_t size) {
    return ::ftruncate(fd, size);
}

int FileSystem::Sync(int fd) {
    return ::fsync(fd);
}

int FileSystem::Close(int fd) {
    return ::close(fd);
}

int FileSystem::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}

int FileSystem::Unlink(const char* path) {
    return ::unlink(path);
}

bool FileSystem::WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = Write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as a failure, since retrying without progress could loop forever.
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

bool FileSystem::ReadUpTo(int fd, size_t limit, std::string& text) {
    text.clear();
    char chunk[16384];
    // With a text of exactly limit bytes one more read is made, which tells a file ending there
    // from a longer one. The text can therefore exceed limit by up to one chunk, and callers must
    // compare its size themselves.
    while (text.size() <= limit) {
        ssize_t n = Read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        text.append(chunk, size_t(n));
    }
    return true;
}

} // namespace platform
