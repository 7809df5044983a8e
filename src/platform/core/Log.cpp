/*
 * Sends each log entry to the console through spdlog and to the registered listeners. The helpers
 * for the single levels all end in Write, and LogCapture is itself a listener that stores entries
 * for later queries while it lives. The listener table, the id counter and the console switch are
 * shared by the whole process.
 */
#include "platform/core/Log.h"

#include <map>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace platform {

namespace {
std::map<int, Log::Listener>& Listeners() {
    // Made on the first call, so a listener can be added even while other files' statics are being
    // initialised.
    static std::map<int, Log::Listener> listeners;
    return listeners;
}
int nextListenerId = 1;
bool consoleOn = true;

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}
} // namespace

spdlog::logger& Log::Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        // The sink starts at info although the logger lets debug through, so debug entries stay
        // off the console; Write still hands them to the listeners.
        sink->set_level(spdlog::level::info);
        auto l = std::make_shared<spdlog::logger>("engine", sink);
        l->set_pattern("[%l] %v");
        l->set_level(spdlog::level::debug);
        return l;
    }();
    return *logger;
}

void Log::Write(LogLevel level, const std::string& text) {
    // The text is an argument to "{}" and not the format itself, so braces in a message print as
    // they are.
    if (consoleOn)
        Logger().log(ToSpd(level), "{}", text);
    // Copy: a listener may add or remove listeners.
    auto listeners = Listeners();
    // Listeners run in order of their ids, which is the order they were added; one added meanwhile
    // first hears the next entry.
    for (auto& [id, listener] : listeners)
        listener({level, text});
}

void Log::Debug(const std::string& text) {
    Write(LogLevel::Debug, text);
}
void Log::Info(const std::string& text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(const std::string& text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(const std::string& text) {
    Write(LogLevel::Error, text);
}

int Log::AddListener(Listener listener) {
    int id = nextListenerId++;
    Listeners()[id] = std::move(listener);
    return id;
}

void Log::RemoveListener(int id) {
    // Ids count up and are not handed out again, so removing one twice does nothing.
    Listeners().erase(id);
}
void Log::SetConsole(bool on) {
    consoleOn = on;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

// The listener keeps the address of this object, so the destructor has to remove it before
// entries_ is gone.
LogCapture::LogCapture() : id_(Log::AddListener([this](const LogEntry& e) { entries_.push_back(e); })) {}
LogCapture::~LogCapture() {
    Log::RemoveListener(id_);
}

bool LogCapture::Contains(LogLevel level, const std::string& text) const {
    for (const auto& e : entries_)
        if (e.level == level && e.text.find(text) != std::string::npos)
            return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (const auto& e : entries_)
        n += e.level == level;
    return n;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const LogEntry& e : entries_)
        if (e.level == level)
            texts.push_back(e.text);
    return texts;
}

} // namespace platform
