#pragma once
#include "platform/services/AtomicJsonFile.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// Writes the texts of one file on a thread of its own, in the order they came, so that a save costs the
// game's frame the text and not the file system's calls (a few hundred microseconds, far more on a phone's
// flash). Every text is written, so the file passes through every saved state as it would in step; should
// the disk fall kMaxPending texts behind, Write waits for it, as a save in step would. The writing thread
// never logs (log listeners belong to the game's thread): how the writes went is taken back with
// TakeOutcomes.
class BackgroundWriter {
public:
    static constexpr size_t kMaxPending = 64;

    explicit BackgroundWriter(const AtomicJsonFile& file);
    // Writes what is pending, then stops.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void Write(std::string text, bool flushToDevice);
    // Returns once every text handed over is written.
    void Flush();
    // How each write finished since the previous call, oldest first: why it failed, empty when written.
    std::vector<std::string> TakeOutcomes();

private:
    struct Job {
        std::string text;
        bool flushToDevice = false;
    };
    void Run();

    const AtomicJsonFile& file_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::deque<Job> pending_;
    std::vector<std::string> outcomes_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace platform
