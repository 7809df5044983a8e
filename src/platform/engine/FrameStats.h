#pragma once
#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// Where a frame's wall-clock time goes. Every moment of a frame belongs to
// exactly one phase: the loop switches phase as it moves on.
enum class FramePhase { Logic, Physics, Ui, Render, GpuWait };

// Per-frame wall-clock timings of a run (--stats FILE): each frame's total and
// its time in each phase, written as one CSV line a frame; Finish prints the
// median, 99th percentile and worst of each column. The engine and the
// runners call Enter at their phase boundaries; nothing is timed unless a run
// asked for it.
class FrameStats {
public:
    static constexpr int kPhases = 5;
    using Clock = std::chrono::steady_clock;

    FrameStats() = default;
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;
    ~FrameStats();

    // Opens (truncates) the file; false, with the reason, when it cannot.
    bool Open(const std::string& path, std::string& error);

    // A frame starts now, in the logic phase.
    void BeginFrame();
    // From now on the frame's time goes to `phase`; returns the phase it leaves, to go back to.
    FramePhase Enter(FramePhase phase);
    // The frame ends now: its line is kept.
    void EndFrame();

    struct Frame {
        double total = 0;
        std::array<double, kPhases> phases{};
    };
    const std::vector<Frame>& Frames() const { return frames_; }

    struct Summary {
        double median = 0, p99 = 0, worst = 0;
    };
    // Milliseconds of one column over the frames kept: -1 is the total, else a FramePhase.
    Summary Summarize(int column) const;
    // The lines of the median, 99th percentile and worst of every column.
    std::string Report() const;
    // Writes every frame's line; false, with the reason, when the file could not take them.
    bool Finish(std::string& error);

private:
    void Charge(Clock::time_point now);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::vector<Frame> frames_;
    Frame current_;
    FramePhase phase_ = FramePhase::Logic;
    Clock::time_point frameStart_{};
    Clock::time_point mark_{};
    bool inFrame_ = false;
};

} // namespace platform
