#pragma once
#include <cstdint>

namespace platform {

// Frame and game time of the current engine, read by components.
class Time {
public:
    // Seconds of game time this frame (scaled); the fixed step inside physics steps.
    static float DeltaTime();
    // Real seconds this frame after the long-frame clamp, unscaled.
    static float UnscaledDeltaTime();
    // Seconds of game time since the engine started.
    static double GameTime();
    // Game time runs at this rate, 0 (time stopped) to Clock::kMaxTimeScale.
    static float TimeScale();
    static void SetTimeScale(float scale);
    // The physics step, 0.02 s.
    static float FixedDeltaTime();
    // Frames begun since the engine started (the first frame is 1).
    static uint64_t FrameCount();
};

} // namespace platform
