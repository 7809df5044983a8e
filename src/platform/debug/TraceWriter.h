#pragma once
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// A run's trace: one JSON object a line. Frames ({"frame": n, "time": t, ...}),
// log lines ({"log": level, "text": ...}) and analytics events ({"event":
// name, "payload": ...}) appear in the order they happen.
class TraceWriter {
public:
    // Opens (truncates) the file and starts listening to the log; false when it cannot be opened.
    bool Open(const std::string& path);
    ~TraceWriter();
    bool IsOpen() const { return out_.is_open(); }

    // One line; members keep the order they were added in.
    void Write(const nlohmann::ordered_json& line);
    // An analytics event; payload is the event's JSON text (empty: none).
    void Event(const std::string& name, const std::string& payload);

private:
    std::ofstream out_;
    int logListener_ = 0;
};

} // namespace platform
