/*
 * Gives components the current engine's clock through static calls; an engine must exist.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"

#include <algorithm>

namespace platform {

static Clock& CurrentClock() {
    return Engine::Current().GetClock();
}

float Time::DeltaTime() {
    const Clock& c = CurrentClock();
    // Engine::RunFixedSteps sets the flag around each step, so code shared by Update and
    // FixedUpdate can use DeltaTime in both.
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
// Takes effect on the clock at once, without touching the current frame's deltaTime.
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
