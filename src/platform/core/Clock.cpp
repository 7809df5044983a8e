#include "platform/core/Clock.h"

#include <algorithm>

namespace platform {

void Clock::BeginFrame(float realSeconds) {
    // No time, not NaN, for a clock that reads wrong; a long stop counts as kMaxFrame.
    unscaledDeltaTime = realSeconds > 0.0f ? std::min(realSeconds, kMaxFrame) : 0.0f;
    deltaTime = unscaledDeltaTime * timeScale;
    gameTime += deltaTime;
    fixedAccumulator += deltaTime;
    ++frameCount;
}

} // namespace platform
