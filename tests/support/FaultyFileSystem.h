#pragma once
#include "platform/services/FileSystem.h"

#include <cerrno>
#include <map>
#include <optional>

namespace testing_support {

// The real file calls, except those told to fail: from the nth call of a
// kind on, each fails with the given error until Heal, as a broken disk
// would; a full disk takes only so many more bytes, the last write short.
class FaultyFileSystem : public platform::FileSystem {
public:
    enum class Call { Open, Write, Sync, Close, Rename, Truncate };

    // The nth call of that kind from now (1: the next one) and every later one fail with error.
    void FailFrom(Call call, int nth, int error = EIO);
    // Writes stop with ENOSPC once bytes more have been written.
    void FillDiskAfter(size_t bytes) { spaceLeft_ = bytes; }
    // Every fault gone: all calls reach the real file system again.
    void Heal();

    int Open(const char* path, int flags, mode_t mode) override;
    ssize_t Write(int fd, const void* data, size_t size) override;
    int Truncate(int fd, off_t size) override;
    int Sync(int fd) override;
    int Close(int fd) override;
    int Rename(const char* from, const char* to) override;

private:
    struct Fault {
        int callsLeft; // calls to let through before failing
        int error;
    };
    // True (with errno set) when this call is to fail.
    bool Fails(Call call);

    std::map<Call, Fault> faults_;
    std::optional<size_t> spaceLeft_;
};

} // namespace testing_support
