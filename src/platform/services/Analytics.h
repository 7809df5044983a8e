#pragma once
#include "platform/services/FileSystem.h"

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
// the game. The log only ever gains whole lines: a batch is one write, cut
// off again when it fails part-way, and a torn last line left by an earlier
// run is cut before the next batch.
class Analytics {
public:
    static constexpr const char* kFileName = "events.log";
    // How far back from the end a torn last line is looked for; a longer
    // unfinished tail is left, and the next batch starts on a new line.
    static constexpr size_t kTornTailSearch = 65536;

    // folder: the persistent data folder; empty: events are only buffered and heard.
    explicit Analytics(const std::filesystem::path& folder, FileSystem& files = FileSystem::Posix());
    // Sends what is still buffered, so that the last events before exit are kept.
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Buffers an event; payload is a JSON text or empty for none. Listeners hear it at once.
    void ReportEvent(const std::string& name, const std::string& payload = "");
    // Appends the buffered events to the event log; they stay buffered when it
    // cannot be written. The first failure is logged, later ones only once a
    // send has succeeded in between.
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
    std::string Append(const std::string& lines);
    std::string AppendOpen(int fd, const std::string& lines);
    std::string MendTornTail(int fd, off_t& end, std::string& lines);

    std::filesystem::path folder_;
    FileSystem* files_;
    std::vector<Event> buffer_;
    std::map<int, Listener> listeners_;
    int nextListener_ = 1;
    bool failing_ = false;
};

} // namespace platform
