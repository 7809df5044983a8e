#include "platform/core/Time.h"

#include "platform/core/Engine.h"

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

static Clock& CurrentClock() {
    return Engine::Current().GetClock();
}

float Time::DeltaTime() {
    const Clock& c = CurrentClock();
    return c.inFixedStep ? Clock::kFixedStep : c.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return CurrentClock().unscaledDeltaTime;
}
double Time::GameTime() {
    return CurrentClock().gameTime;
}
float Time::TimeScale() {
    return CurrentClock().timeScale;
}
void Time::SetTimeScale(float scale) {
    // NaN stops time; an endless scale would ask for endless physics steps.
    CurrentClock().timeScale = scale > 0.0f ? std::min(scale, Clock::kMaxTimeScale) : 0.0f;
}
float Time::FixedDeltaTime() {
    return Clock::kFixedStep;
}
uint64_t Time::FrameCount() {
    return CurrentClock().frameCount;
}

} // namespace platform
