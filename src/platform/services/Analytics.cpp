#include "platform/services/Analytics.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

std::string UtcNow() {
    auto now = std::chrono::system_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    std::time_t seconds = std::time_t(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", int(ms % 1000));
    return text;
}

std::string Failed(const std::string& what) {
    return what + " (" + std::strerror(errno) + ")";
}

} // namespace

Analytics::Analytics(const std::filesystem::path& folder, FileSystem& files)
    : folder_(folder), files_(&files) {}

Analytics::~Analytics() {
    SendBuffer();
}

std::filesystem::path Analytics::LogPath() const {
    return folder_.empty() ? std::filesystem::path() : folder_ / kFileName;
}

void Analytics::ReportEvent(const std::string& name, const std::string& payload) {
    buffer_.push_back({name, payload, UtcNow()});
    // Copy: a listener may add or remove listeners.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners)
        listener(name, payload);
}

std::string Analytics::Line(const Event& event) const {
    nlohmann::json payload = nullptr;
    if (!event.payload.empty()) {
        payload = nlohmann::json::parse(event.payload, nullptr, false);
        if (payload.is_discarded())
            payload = event.payload; // not JSON: kept as the text it was
    }
    nlohmann::json line = {{"time", event.time}, {"event", event.name}, {"payload", payload}};
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool Analytics::SendBuffer() {
    if (buffer_.empty() || folder_.empty())
        return true;
    std::string lines;
    for (const Event& e : buffer_)
        lines += Line(e);
    if (std::string why = Append(lines); !why.empty()) {
        if (!std::exchange(failing_, true))
            Log::Error(
                LogPath().string() + ": cannot append analytics events: " + why +
                "; they stay buffered for the next send (until one succeeds this is not logged again)");
        return false;
    }
    if (std::exchange(failing_, false))
        Log::Info(LogPath().string() + ": analytics events appended again");
    buffer_.clear();
    return true;
}

std::string Analytics::Append(const std::string& lines) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // Read access too: a torn tail is looked for before appending.
    int fd = files_->Open(LogPath().c_str(),
                          O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno == ELOOP ? "it is a link (links are not followed)" : Failed("open");
    std::string why = AppendOpen(fd, lines);
    // The batch is whole in the kernel's hands or cut off again by now: there
    // is nothing to undo, and sending it again would repeat its lines.
    if (files_->Close(fd) != 0)
        Log::Warning(LogPath().string() + ": " + Failed("close") + " after appending");
    return why;
}

// One write for the whole batch; a short or failed one is cut off again, so
// that the log holds whole lines only and the events can be sent again.
std::string Analytics::AppendOpen(int fd, const std::string& lines) {
    struct stat status {};
    if (files_->Stat(fd, status) != 0)
        return Failed("stat");
    if (!S_ISREG(status.st_mode))
        return "it is not a regular file";
    off_t end = status.st_size;
    std::string text = lines;
    if (std::string why = MendTornTail(fd, end, text); !why.empty())
        return why;
    if (files_->WriteAll(fd, text))
        return "";
    std::string why = Failed("write");
    files_->Truncate(fd, end);
    return why;
}

// A run that died part-way through a write (or a disk that filled up under
// it) can leave half a line at the end: it is cut off, so that the next line
// is never glued to it.
std::string Analytics::MendTornTail(int fd, off_t& end, std::string& lines) {
    if (end == 0)
        return "";
    char last = 0;
    ssize_t got = files_->ReadAt(fd, &last, 1, end - 1);
    if (got < 0)
        return Failed("read");
    if (got == 1 && last == '\n')
        return "";
    size_t span = size_t(std::min<off_t>(end, off_t(kTornTailSearch)));
    std::string tail(span, '\0');
    ssize_t n = files_->ReadAt(fd, tail.data(), span, end - off_t(span));
    if (n < 0)
        return Failed("read");
    size_t newline = tail.rfind('\n', size_t(n));
    if (n != ssize_t(span) || (newline == std::string::npos && off_t(span) < end)) {
        lines.insert(0, 1, '\n'); // not a tail this log would write: left as it is
        Log::Warning(LogPath().string() +
                     ": the file does not end with a whole line; appending on a new line");
        return "";
    }
    off_t cut = end - off_t(span) + (newline == std::string::npos ? 0 : off_t(newline) + 1);
    if (files_->Truncate(fd, cut) != 0)
        return Failed("cutting a torn last line");
    Log::Warning(LogPath().string() + ": cut a torn last line of " + std::to_string(end - cut) +
                 " bytes left by an earlier run");
    end = cut;
    return "";
}

int Analytics::AddListener(Listener listener) {
    int id = nextListener_++;
    listeners_[id] = std::move(listener);
    return id;
}

} // namespace platform
