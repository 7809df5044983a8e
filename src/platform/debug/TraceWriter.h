#pragma once
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// A run's trace: one JSON object a line. Frames ({"frame": n, "time": t, ...}),
// log lines ({"log": level, "text": ...}) and analytics events ({"event":
// name, "payload": ...}) appear in the order they happen. A line that cannot
// be written (a full disk) stops the trace; Close tells why.
class TraceWriter {
public:
    TraceWriter() = default;
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;
    ~TraceWriter();

    // Opens (truncates) the file and starts listening to the log; false, with the reason, when it cannot.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return file_ != nullptr; }
    // True once a line could not be written.
    bool Failed() const { return !failure_.empty(); }

    // One line; members keep the order they were added in.
    void Write(const nlohmann::ordered_json& line);
    // An analytics event; payload is the event's JSON text (empty: none).
    void Event(const std::string& name, const std::string& payload);
    // Writes out what is buffered and closes the file; false, with the reason, when any line was lost.
    bool Close(std::string& error);

private:
    // Keeps the reason of the first failure.
    void Check(bool written);

    std::FILE* file_ = nullptr;
    std::string failure_;
    int logListener_ = 0;
};

} // namespace platform
