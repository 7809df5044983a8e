#include "platform/services/AtomicJsonFile.h"

#include "platform/core/Log.h"
#include "platform/services/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText() {
    return std::strerror(errno);
}

// The rename itself reaches the disk only once the folder is flushed.
bool FlushFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

} // namespace

nlohmann::json AtomicJsonFile::Read() const {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file_, ec)))
        return nlohmann::json::object();
    std::ifstream in(file_, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (!in && !in.eof()) {
        ReportUnreadable("cannot be read");
        return nlohmann::json::object();
    }
    nlohmann::json object;
    try {
        object = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        ReportUnreadable(std::string("is not valid JSON (") + e.what() + ")");
        return nlohmann::json::object();
    }
    if (!object.is_object()) {
        ReportUnreadable("does not hold a JSON object of keys");
        return nlohmann::json::object();
    }
    return object;
}

void AtomicJsonFile::ReportUnreadable(const std::string& why) const {
    auto aside = MoveAside();
    Log::Error(file_.string() + ": " + why + "; " +
               (aside ? "kept as " + aside->filename().string() : std::string("could not be moved aside")) +
               ", the defaults apply");
}

bool AtomicJsonFile::Write(const nlohmann::json& object, bool flushToDevice) const {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    fs::path temp = file_;
    temp += ".tmp";
    std::string text = object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && FileDescriptor::WriteAll(fd, text) && (!flushToDevice || ::fsync(fd) == 0);
    std::string why = ok ? "" : ErrnoText();
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        why = ErrnoText();
    }
    if (ok && ::rename(temp.c_str(), file_.c_str()) != 0) {
        ok = false;
        why = ErrnoText();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Error(file_.string() + ": cannot be written (" + why + "); the previous file stays");
        return false;
    }
    if (flushToDevice && !FlushFolder(file_.parent_path()))
        Log::Warning(file_.parent_path().string() + ": the folder could not be flushed to the device");
    return true;
}

fs::path AtomicJsonFile::FreeAsideName() const {
    std::string base = file_.string() + ".bad-" + UtcStamp();
    fs::path name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n)
        name = base + '-' + std::to_string(n);
    return name;
}

std::optional<fs::path> AtomicJsonFile::MoveAside() const {
    fs::path aside = FreeAsideName();
    if (::rename(file_.c_str(), aside.c_str()) != 0)
        return std::nullopt;
    return aside;
}

std::optional<fs::path> AtomicJsonFile::CopyAside() const {
    fs::path aside = FreeAsideName();
    std::error_code ec;
    if (!fs::copy_file(file_, aside, fs::copy_options::none, ec))
        return std::nullopt;
    return aside;
}

} // namespace platform
