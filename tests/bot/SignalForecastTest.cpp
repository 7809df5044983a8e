#include "bot/SignalForecast.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// A sign off for `off` seconds, then on for `on`, over and over, seen every frame from 0 to `until`.
SignalForecast Watched(double off, double on, double until) {
    SignalForecast f;
    for (double t = 0; t <= until; t += 1.0 / 60)
        f.Record(t, std::fmod(t, off + on) >= off);
    return f;
}

TEST(SignalForecastTest, ACycleSeenTwiceForetellsTheSignAhead) {
    SignalForecast f = Watched(2, 1.5, 8);
    ASSERT_TRUE(f.Period());
    EXPECT_NEAR(*f.Period(), 3.5, 1.0 / 30);
    // (time ahead, on): the next beam phases, 3.5 s apart.
    const std::pair<double, bool> cases[] = {{8.6, false},  {9.2, true},  {10.3, true}, {10.7, false},
                                             {12.1, false}, {12.8, true}, {16.2, true}, {17.6, false}};
    for (const auto& [t, on] : cases) {
        ASSERT_TRUE(f.At(t)) << t;
        EXPECT_EQ(*f.At(t), on) << t;
    }
}

TEST(SignalForecastTest, WhatIsNotYetUnderstoodIsNotForetold) {
    // One rise only: the length of the cycle is not known.
    SignalForecast once = Watched(2, 1.5, 3);
    EXPECT_FALSE(once.Period());
    EXPECT_FALSE(once.At(4));
    EXPECT_EQ(once.At(2.5), true); // the past is as seen
    // Never risen, but not for long enough to be sure it never will.
    SignalForecast quiet;
    for (double t = 0; t < SignalForecast::kSteadySpan - 1; t += 0.1)
        quiet.Record(t, false);
    EXPECT_FALSE(quiet.At(SignalForecast::kSteadySpan));
    for (double t = SignalForecast::kSteadySpan - 1; t < SignalForecast::kSteadySpan + 1; t += 0.1)
        quiet.Record(t, false);
    EXPECT_EQ(quiet.At(30), false);
}

} // namespace
