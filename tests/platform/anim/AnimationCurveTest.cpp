#include "platform/anim/AnimationCurve.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace platform;

namespace {

// A time that is no time at all reads as an end of the curve, never past its keys.
TEST(AnimationCurveTest, TimesOutsideTheKeysReadAsTheEnds) {
    const AnimationCurve curve = AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 4.0f);
    const float inf = std::numeric_limits<float>::infinity();
    const std::pair<float, float> cases[] = {
        {0.5f, 3.0f}, {-1.0f, 2.0f}, {-inf, 2.0f}, {inf, 4.0f}, {std::nanf(""), 2.0f},
    };
    for (auto [time, value] : cases)
        EXPECT_FLOAT_EQ(curve.Evaluate(time), value) << time;
}

} // namespace
