#include "platform/services/Analytics.h"

#include "platform/core/Log.h"
#include "platform/services/FileDescriptor.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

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

} // namespace

Analytics::Analytics(const std::filesystem::path& folder) : folder_(folder) {}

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
    std::string text;
    for (const Event& e : buffer_)
        text += Line(e);
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::filesystem::path file = LogPath();
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && FileDescriptor::WriteAll(fd, text);
    std::string why = ok ? "" : std::strerror(errno);
    if (fd >= 0)
        ::close(fd);
    if (!ok) {
        Log::Error(file.string() + ": cannot append analytics events (" + why + "); they stay buffered");
        return false;
    }
    buffer_.clear();
    return true;
}

int Analytics::AddListener(Listener listener) {
    int id = nextListener_++;
    listeners_[id] = std::move(listener);
    return id;
}

} // namespace platform
