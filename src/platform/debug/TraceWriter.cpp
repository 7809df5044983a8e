#include "platform/debug/TraceWriter.h"

#include "platform/core/Log.h"

namespace platform {

bool TraceWriter::Open(const std::string& path) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_)
        return false;
    logListener_ = Log::AddListener([this](const LogEntry& e) {
        if (e.level != LogLevel::Debug)
            Write({{"log", Log::LevelName(e.level)}, {"text", e.text}});
    });
    return true;
}

TraceWriter::~TraceWriter() {
    if (logListener_)
        Log::RemoveListener(logListener_);
}

void TraceWriter::Write(const nlohmann::ordered_json& line) {
    if (out_.is_open())
        out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void TraceWriter::Event(const std::string& name, const std::string& payload) {
    nlohmann::json value = nullptr;
    if (!payload.empty())
        value = nlohmann::json::parse(payload, nullptr, false);
    if (value.is_discarded())
        value = payload; // not JSON: kept as the text it was
    Write({{"event", name}, {"payload", value}});
}

} // namespace platform
