/*
 * Splits each frame's wall-clock time among the phases and keeps the results in memory until the
 * run ends. BeginFrame and EndFrame bracket a frame, and the Enter calls between them charge the
 * time since the last mark to the phase being left. Open must succeed before Finish has a file to
 * write; Report works from the kept frames alone.
 */
#include "platform/engine/FrameStats.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// The total comes first, then the phases in FramePhase order, so phase p has its name at p + 1.
constexpr const char* kColumns[] = {"frame", "logic", "physics", "ui", "render", "gpu_wait"};

double Milliseconds(FrameStats::Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The value below which `share` of the sorted values lie (nearest rank).
double Rank(const std::vector<double>& sorted, double share) {
    // With 4 values, share 0.5 picks index 2 and 0.99 picks index 3. The list must not be empty,
    // since size() - 1 would wrap around.
    size_t i = size_t(share * double(sorted.size()));
    return sorted[std::min(i, sorted.size() - 1)];
}

} // namespace

FrameStats::~FrameStats() {
    if (file_)
        std::fclose(file_);
}

bool FrameStats::Open(const std::string& path, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    return true;
}

void FrameStats::Charge(Clock::time_point now) {
    // Begin at 0 ms, Enter(Physics) at 2 and EndFrame at 5 charge 2 ms to Logic and 3 to Physics.
    // Moving the mark each time leaves no gap or overlap, so the phases add up to the total.
    current_.phases[size_t(phase_)] += Milliseconds(now - mark_);
    mark_ = now;
}

void FrameStats::BeginFrame() {
    current_ = {};
    phase_ = FramePhase::Logic;
    frameStart_ = mark_ = Clock::now();
    inFrame_ = true;
}

FramePhase FrameStats::Enter(FramePhase phase) {
    FramePhase left = phase_;
    // Between frames only the phase changes, with no time charged; BeginFrame sets it back to
    // Logic.
    if (inFrame_)
        Charge(Clock::now());
    phase_ = phase;
    return left;
}

void FrameStats::EndFrame() {
    if (!inFrame_)
        return;
    Clock::time_point now = Clock::now();
    Charge(now);
    current_.total = Milliseconds(now - frameStart_);
    frames_.push_back(current_);
    inFrame_ = false;
}

FrameStats::Summary FrameStats::Summarize(int column) const {
    // Without frames every figure is 0, which also keeps Rank from an empty list.
    if (frames_.empty())
        return {};
    std::vector<double> values;
    values.reserve(frames_.size());
    for (const Frame& f : frames_)
        values.push_back(column < 0 ? f.total : f.phases[size_t(column)]);
    std::sort(values.begin(), values.end());
    return {Rank(values, 0.5), Rank(values, 0.99), values.back()};
}

std::string FrameStats::Report() const {
    std::string text = "frame times over " + std::to_string(frames_.size()) +
                       " frames, ms: median / 99th percentile / worst\n";
    char line[128];
    for (int column = -1; column < kPhases; ++column) {
        Summary s = Summarize(column);
        std::snprintf(line, sizeof line, "  %-9s %8.3f %8.3f %8.3f\n", kColumns[column + 1], s.median, s.p99,
                      s.worst);
        text += line;
    }
    return text;
}

bool FrameStats::Finish(std::string& error) {
    if (!file_)
        return true;
    bool written = std::fprintf(file_, "index,%s_ms,%s_ms,%s_ms,%s_ms,%s_ms,%s_ms\n", kColumns[0],
                                kColumns[1], kColumns[2], kColumns[3], kColumns[4], kColumns[5]) > 0;
    for (size_t i = 0; i < frames_.size() && written; ++i) {
        const Frame& f = frames_[i];
        written = std::fprintf(file_, "%zu,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f\n", i + 1, f.total, f.phases[0],
                               f.phases[1], f.phases[2], f.phases[3], f.phases[4]) > 0;
    }
    // Closing comes first in the condition so that it happens even after a failed write. Buffered
    // lines may reach the disk only here, so its result counts too.
    written = std::fclose(file_) == 0 && written;
    file_ = nullptr;
    if (!written)
        error = "--stats: cannot write all of " + path_;
    return written;
}

} // namespace platform
