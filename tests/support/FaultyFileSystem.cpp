/*
 * Puts chosen failures in front of the real file calls. The overrides ask Fails and report its
 * error instead of the real result when a fault is due; Write also draws on a byte budget that
 * FillDiskAfter sets.
 */
#include "support/FaultyFileSystem.h"

#include <algorithm>

namespace testing_support {

void FaultyFileSystem::FailFrom(Call call, int nth, int error) {
    // With nth 3, two calls pass and the third fails. Setting the same kind again replaces its
    // earlier fault.
    faults_[call] = {nth - 1, error};
}

void FaultyFileSystem::Heal() {
    faults_.clear();
    spaceLeft_.reset();
}

bool FaultyFileSystem::Fails(Call call) {
    auto it = faults_.find(call);
    if (it == faults_.end())
        return false;
    // The count stops at zero and the fault stays, so later calls fail too.
    if (it->second.callsLeft > 0) {
        --it->second.callsLeft;
        return false;
    }
    errno = it->second.error;
    return true;
}

int FaultyFileSystem::Open(const char* path, int flags, mode_t mode) {
    return Fails(Call::Open) ? -1 : FileSystem::Open(path, flags, mode);
}

ssize_t FaultyFileSystem::Write(int fd, const void* data, size_t size) {
    if (Fails(Call::Write))
        return -1;
    if (!spaceLeft_)
        return FileSystem::Write(fd, data, size);
    if (*spaceLeft_ == 0) {
        errno = ENOSPC;
        return -1;
    }
    // With 10 bytes left, a 16 byte write stores at most 10; once the budget is used up, the next
    // one gets ENOSPC.
    ssize_t n = FileSystem::Write(fd, data, std::min(size, *spaceLeft_));
    if (n > 0)
        *spaceLeft_ -= size_t(n);
    return n;
}

int FaultyFileSystem::Truncate(int fd, off_t size) {
    return Fails(Call::Truncate) ? -1 : FileSystem::Truncate(fd, size);
}

int FaultyFileSystem::Sync(int fd) {
    return Fails(Call::Sync) ? -1 : FileSystem::Sync(fd);
}

// A failed close still releases the descriptor, as close does.
int FaultyFileSystem::Close(int fd) {
    int result = FileSystem::Close(fd);
    // Asked after the real close, which could otherwise overwrite the errno set here.
    return Fails(Call::Close) ? -1 : result;
}

int FaultyFileSystem::Rename(const char* from, const char* to) {
    return Fails(Call::Rename) ? -1 : FileSystem::Rename(from, to);
}

} // namespace testing_support
