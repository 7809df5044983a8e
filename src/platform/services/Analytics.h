#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

// The analytics service: events with a name and an optional JSON text wait
// in a buffer; SendBuffer appends them, one JSON object a line with the time,
// to the event log ("events.log") of the persistent data folder and hands the
// lines to the kernel before it returns, so a sent event survives a crash of
// the game.
class Analytics {
public:
    static constexpr const char* kFileName = "events.log";

    // folder: the persistent data folder; empty: events are only buffered and heard.
    explicit Analytics(const std::filesystem::path& folder);

    // Buffers an event; payload is a JSON text or empty for none. Listeners hear it at once.
    void ReportEvent(const std::string& name, const std::string& payload = "");
    // Appends the buffered events to the event log; they stay buffered when it cannot be written.
    bool SendBuffer();
    size_t BufferedCount() const { return buffer_.size(); }

    // Hears every reported event (name, payload text); returns an id for RemoveListener.
    using Listener = std::function<void(const std::string& name, const std::string& payload)>;
    int AddListener(Listener listener);
    void RemoveListener(int id) { listeners_.erase(id); }

    // The event log; empty without a data folder.
    std::filesystem::path LogPath() const;

private:
    struct Event {
        std::string name;
        std::string payload;
        std::string time; // UTC, ISO 8601 with milliseconds
    };
    std::string Line(const Event& event) const;

    std::filesystem::path folder_;
    std::vector<Event> buffer_;
    std::map<int, Listener> listeners_;
    int nextListener_ = 1;
};

} // namespace platform
