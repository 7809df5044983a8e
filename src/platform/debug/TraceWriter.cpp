/*
 * Writes JSON objects to a file, one a line, and copies log entries into it while it is open. The
 * first write error is kept in failure_; after it Write drops further lines, and Close hands the
 * reason back. The log listener captures this, so Close, which the destructor calls too, has to
 * remove it.
 */
#include "platform/debug/TraceWriter.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstring>

namespace platform {

bool TraceWriter::Open(const std::string& path, std::string& error) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = std::strerror(errno);
        return false;
    }
    // Write and Check must not log above Debug themselves, or this listener would call itself.
    logListener_ = Log::AddListener([this](const LogEntry& e) {
        if (e.level != LogLevel::Debug)
            Write({{"log", Log::LevelName(e.level)}, {"text", e.text}});
    });
    return true;
}

TraceWriter::~TraceWriter() {
    std::string ignored;
    Close(ignored);
}

void TraceWriter::Write(const nlohmann::ordered_json& line) {
    if (!file_ || Failed())
        return;
    // Invalid UTF-8 is replaced, since the default handler would throw. Line breaks inside strings
    // are escaped, so an object stays on one line.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    Check(std::fwrite(text.data(), 1, text.size(), file_) == text.size());
}

void TraceWriter::Event(const std::string& name, const std::string& payload) {
    nlohmann::json value = nullptr;
    if (!payload.empty())
        value = nlohmann::json::parse(payload, nullptr, false);
    if (value.is_discarded())
        value = payload; // not JSON: kept as the text it was
    Write({{"event", name}, {"payload", value}});
}

bool TraceWriter::Close(std::string& error) {
    // Clearing the listener and file_ makes a second Close harmless; it returns the same result
    // again.
    if (logListener_)
        Log::RemoveListener(logListener_);
    logListener_ = 0;
    if (file_) {
        // A full disk often shows only here, when the last buffered lines go out.
        Check(std::fflush(file_) == 0);
        Check(std::fclose(file_) == 0);
        file_ = nullptr;
    }
    error = failure_;
    return failure_.empty();
}

void TraceWriter::Check(bool written) {
    if (!written && failure_.empty())
        failure_ = std::strerror(errno);
}

} // namespace platform
