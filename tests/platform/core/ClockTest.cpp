/*
 * Gives the game clock frame lengths and time scales that are too large, negative, infinite or not
 * a number, and checks the values it settles on. The frame lengths go straight to a Clock, while
 * the scale goes through the Time facade and so needs a running engine.
 */
#include "platform/engine/Time.h"
#include "support/SceneFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace platform;

namespace {

class ClockTest : public testing_support::SceneFixture {};

// However wrong a frame's length or the time scale, game time moves by a finite, bounded step.
TEST_F(ClockTest, FramesOfAnyLengthGiveABoundedStep) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::pair<float, float> frames[] = {
        {1.0f / 60.0f, 1.0f / 60.0f},
        {5.0f, Clock::kMaxFrame},
        {inf, Clock::kMaxFrame},
        {0.0f, 0.0f},
        {-1.0f, 0.0f},
        {std::nanf(""), 0.0f},
    };
    for (auto [seconds, expected] : frames) {
        // A new clock for each case, so that gameTime holds this one step and nothing added by
        // earlier frames.
        Clock clock;
        clock.BeginFrame(seconds);
        EXPECT_EQ(clock.unscaledDeltaTime, expected) << seconds;
        EXPECT_EQ(clock.deltaTime, expected) << seconds;
        EXPECT_EQ(clock.gameTime, double(expected)) << seconds;
    }
}

TEST_F(ClockTest, TheTimeScaleStaysWithinItsRange) {
    StartEngine(); // for the Time facade
    const float inf = std::numeric_limits<float>::infinity();
    const std::pair<float, float> scales[] = {
        {0.5f, 0.5f}, {0.0f, 0.0f}, {-2.0f, 0.0f}, {std::nanf(""), 0.0f}, {inf, Clock::kMaxTimeScale},
    };
    for (auto [scale, expected] : scales) {
        Time::SetTimeScale(scale);
        // NaN equals nothing, itself included, so a NaN let through would fail this comparison.
        EXPECT_EQ(Time::TimeScale(), expected) << scale;
    }
}

} // namespace
