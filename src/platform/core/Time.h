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

// The clock state the engine advances each frame.
struct Clock {
    static constexpr float kFixedStep = 0.02f;
    // A frame longer than this (a pause, a debugger stop) counts as this long.
    static constexpr float kMaxFrame = 1.0f / 3.0f;
    static constexpr float kMaxTimeScale = 100.0f;

    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double gameTime = 0;
    float timeScale = 1;
    uint64_t frameCount = 0;
    double fixedAccumulator = 0;
    bool inFixedStep = false;

    // Starts a frame that took realSeconds of wall time (0 when not above 0, NaN included).
    void BeginFrame(float realSeconds);
};

} // namespace platform
