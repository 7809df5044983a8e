#include "platform/services/BackgroundWriter.h"

namespace platform {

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
        std::lock_guard lock(mutex_);
        pending_ = Job{std::move(text), flushToDevice};
    }
    wake_.notify_one();
}

void BackgroundWriter::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !writing_; });
}

std::optional<std::string> BackgroundWriter::TakeOutcome() {
    std::lock_guard lock(mutex_);
    return std::exchange(outcome_, std::nullopt);
}

void BackgroundWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_)
            return; // stopping, with nothing left to write
        Job job = std::move(*pending_);
        pending_.reset();
        writing_ = true;
        lock.unlock();
        std::string why = file_.Replace(job.text, job.flushToDevice);
        lock.lock();
        writing_ = false;
        outcome_ = std::move(why);
        if (!pending_)
            idle_.notify_all();
    }
}

} // namespace platform
