#pragma once
#include "platform/services/AtomicJsonFile.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace platform {

// Writes the newest text of one file on a thread of its own, so that a save costs the game's frame the text
// and not the file system's calls (a few hundred microseconds, far more on a phone's flash). A text not yet
// begun is replaced by a newer one: the file always ends as the last text handed over. The writing thread
// never logs (log listeners belong to the game's thread): how the writes went is taken back with TakeOutcome.
class BackgroundWriter {
public:
    explicit BackgroundWriter(const AtomicJsonFile& file);
    // Writes what is pending, then stops.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void Write(std::string text, bool flushToDevice);
    // Returns once every text handed over is written.
    void Flush();
    // Why the last write finished since the previous call failed (empty: it succeeded); nothing when none
    // finished.
    std::optional<std::string> TakeOutcome();

private:
    struct Job {
        std::string text;
        bool flushToDevice = false;
    };
    void Run();

    const AtomicJsonFile& file_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Job> pending_;
    std::optional<std::string> outcome_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace platform
