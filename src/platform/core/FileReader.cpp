#include "platform/core/FileReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Closes the descriptor on every way out.
class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& file)
        // O_NONBLOCK: opening a pipe with no writer returns at once instead of waiting for one.
        : fd_(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

std::string SystemError(const char* what) {
    return std::string(what) + " (" + std::strerror(errno) + ")";
}

// Reads to the end, or to one byte past the limit so that a file grown since fstat is still caught.
bool ReadAll(int fd, size_t limit, std::string& out, std::string& error) {
    char buffer[16384];
    while (out.size() <= limit) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = SystemError("cannot read it");
            return false;
        }
        if (got == 0)
            return true;
        out.append(buffer, size_t(got));
    }
    return true;
}

// "16 MiB", for the message about the limit.
std::string SizeText(size_t bytes) {
    if (bytes % (size_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

} // namespace

std::optional<std::string> FileReader::Read(const std::filesystem::path& file, std::string& error,
                                            size_t limit) {
    OpenFile in(file);
    if (in.Fd() < 0) {
        error = SystemError("cannot open it");
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(in.Fd(), &info) != 0) {
        error = SystemError("cannot read it");
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "a folder, not a file"
                                      : "not a regular file (a pipe, a device or a socket)";
        return std::nullopt;
    }
    std::string text;
    text.reserve(std::min<size_t>(size_t(info.st_size), limit) + 1);
    if (size_t(info.st_size) <= limit && !ReadAll(in.Fd(), limit, text, error))
        return std::nullopt;
    if (size_t(info.st_size) > limit || text.size() > limit) {
        error = "larger than " + SizeText(limit) + ", the limit for a file";
        return std::nullopt;
    }
    return text;
}

} // namespace platform
