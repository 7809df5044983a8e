#pragma once
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

// The POSIX file calls of the save store and the analytics log, behind one
// seam so that tests can make any of them fail as a full or broken disk
// would. Each call returns what its POSIX call returns and sets errno alike.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The real calls; shared, since they hold no state.
    static FileSystem& Posix();

    virtual int Open(const char* path, int flags, mode_t mode = 0);
    virtual ssize_t Read(int fd, void* data, size_t size);
    virtual ssize_t ReadAt(int fd, void* data, size_t size, off_t offset);
    virtual ssize_t Write(int fd, const void* data, size_t size);
    virtual int Stat(int fd, struct stat& status);
    virtual int Truncate(int fd, off_t size);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);

    // Writes all of text, going on after short and interrupted writes; false on any error.
    bool WriteAll(int fd, const std::string& text);
    // Reads to the end, but stops once more than limit bytes have come (so a
    // longer file shows without being read whole); false on any error.
    bool ReadUpTo(int fd, size_t limit, std::string& text);
};

} // namespace platform
