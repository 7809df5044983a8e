#pragma once
#include <functional>
#include <memory>
#include <spdlog/spdlog.h>
#include <string>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

// One line of the engine's log as a listener sees it.
struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine's log (spdlog): information, warning and error lines to the
// console, every line to listeners (tests, traces).
class Log {
public:
    static void Debug(const std::string& text);
    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Write(LogLevel level, const std::string& text);

    using Listener = std::function<void(const LogEntry&)>;
    // Registers a listener; returns its id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    // Console output on or off (tests keep it quiet).
    static void SetConsole(bool on);
    // "debug", "info", "warning", "error".
    static const char* LevelName(LogLevel level);

private:
    static spdlog::logger& Logger();
};

// Collects every log line while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    // True when some line of this level contains the text.
    bool Contains(LogLevel level, const std::string& text) const;
    size_t Count(LogLevel level) const;
    // The texts of the lines of this level, in order.
    std::vector<std::string> Texts(LogLevel level) const;

private:
    std::vector<LogEntry> entries_;
    int id_;
};

} // namespace platform
