/*
 * Callers queue texts for one worker thread and later collect its outcomes, with a single mutex
 * guarding the queue, flags and outcomes. Run lets go of that mutex only to wait or to replace the
 * file, so callers can queue more meanwhile. wake_ signals work or stopping, written_ a finished
 * job.
 */
#include "platform/services/BackgroundWriter.h"

#include <utility>

namespace platform {

// thread_ is declared last, so Run starts only once the mutex, queue and flags exist.
BackgroundWriter::BackgroundWriter(const AtomicJsonFile& file) : file_(file), thread_([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void BackgroundWriter::Write(std::string text, bool flushToDevice) {
    {
        std::unique_lock lock(mutex_);
        written_.wait(lock, [this] { return pending_.size() < kMaxPending; });
        pending_.push_back(Job{std::move(text), flushToDevice});
    }
    wake_.notify_one();
}

void BackgroundWriter::Flush() {
    std::unique_lock lock(mutex_);
    written_.wait(lock, [this] { return pending_.empty() && !writing_; });
}

std::vector<std::string> BackgroundWriter::TakeOutcomes() {
    std::lock_guard lock(mutex_);
    return std::exchange(outcomes_, {});
}

void BackgroundWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return !pending_.empty() || stopping_; });
        if (pending_.empty())
            return; // stopping, with nothing left to write
        Job job = std::move(pending_.front());
        pending_.pop_front();
        // Keeps Flush waiting when the queue is empty but its last text is still being written.
        writing_ = true;
        lock.unlock();
        std::string why = file_.Replace(job.text, job.flushToDevice);
        lock.lock();
        writing_ = false;
        outcomes_.push_back(std::move(why));
        written_.notify_all();
    }
}

} // namespace platform
