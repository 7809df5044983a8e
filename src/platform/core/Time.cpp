#include "platform/core/Time.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace platform {

void Clock::BeginFrame(float realSeconds) {
    unscaledDeltaTime = std::clamp(realSeconds, 0.0f, kMaxFrame);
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
    CurrentClock().timeScale = std::max(0.0f, scale);
}
float Time::FixedDeltaTime() {
    return Clock::kFixedStep;
}
uint64_t Time::FrameCount() {
    return CurrentClock().frameCount;
}

} // namespace platform
