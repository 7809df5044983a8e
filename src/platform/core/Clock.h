#pragma once
#include <cstdint>

namespace platform {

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
