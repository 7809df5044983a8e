/*
 * Checks the easing curves, the reading of an animation curve by normalised time, and the tweens
 * that carry a value from start to end over several frames. The curves are pure functions and are
 * compared with known points. The tweens run as routines on a component, so their fixture starts
 * an engine and makes an owner, and the callbacks gather what was delivered while simulated time
 * passes.
 */
#include "util/Easing.h"

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/World.h"
#include "support/SceneFixture.h"
#include "util/AniamtionCurveUtils.h"
#include "util/ValueTweenExtension.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace platform;

namespace {
// An empty component, there to give the tweens an owner on which their routines run.
class TweenOwner : public Component {};
} // namespace

SR_REFLECT(TweenOwner) {}

namespace {

TEST(EasingTest, CurvesMeetTheirEndsAndKnownPoints) {
    struct Case {
        Easing::Type type;
        float k;
        float expected;
    };
    // Most values can be worked out by hand: CubicInOut at 0.25 is half of 0.5 cubed, 0.0625, and
    // at 0.75 it is 1 - 0.0625 = 0.9375. BackOut at 0.5 lies above 1 because that curve
    // overshoots.
    std::vector<Case> cases = {
        {Easing::Type::QuadraticIn, 0.5f, 0.25f},    {Easing::Type::QuadraticOut, 0.5f, 0.75f},
        {Easing::Type::CubicInOut, 0.25f, 0.0625f},  {Easing::Type::QuarticOut, 0.5f, 0.9375f},
        {Easing::Type::SinusoidalInOut, 0.5f, 0.5f}, {Easing::Type::ExponentialIn, 0.0f, 0.0f},
        {Easing::Type::ExponentialOut, 1.0f, 1.0f},  {Easing::Type::CircularIn, 1.0f, 1.0f},
        {Easing::Type::ElasticOut, 0.0f, 0.0f},      {Easing::Type::ElasticOut, 1.0f, 1.0f},
        {Easing::Type::BackIn, 1.0f, 1.0f},          {Easing::Type::BounceOut, 0.0f, 0.0f},
        {Easing::Type::BounceOut, 1.0f, 1.0f},       {Easing::Type::BounceInOut, 0.5f, 0.5f},
        {Easing::Type::CubicIn, 0.5f, 0.125f},       {Easing::Type::CubicOut, 0.5f, 0.875f},
        {Easing::Type::CubicInOut, 0.75f, 0.9375f},  {Easing::Type::BackOut, 0.5f, 1.0876975f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Easing::interpolation().at(c.type)(c.k), c.expected, 1e-5f)
            << int(c.type) << " at " << c.k;
    // Linear has the value -1, and the table's size is fixed here, so adding or dropping a curve
    // means changing this number.
    EXPECT_EQ(Easing::interpolation().size(), 28u);
    EXPECT_EQ(int(Easing::Type::Linear), -1);
    // Called directly, not through the table: 0.5 * 0.5^5 = 0.015625.
    EXPECT_NEAR(Easing::Quintic::InOut(0.25f), 0.015625f, 1e-6f);
}

// The formula gives minus half of 2^-10 at zero, about -0.000488, and that value is kept. Rounding
// it to zero would break this test.
TEST(EasingTest, ElasticInOutHasNoSpecialCaseAtZero) {
    float v = Easing::Elastic::InOut(0.0f);
    EXPECT_NE(v, 0.0f);
    EXPECT_NEAR(v, -0.00048828f, 1e-6f);
    EXPECT_FLOAT_EQ(Easing::Back::s2, 2.5949095f);
}

TEST(AniamtionCurveUtilsTest, NormalisedTimeIsClampedToTheKeySpan) {
    testing_support::TempContent content;
    // The errors below are provoked, so they are kept off the console; LogCapture still receives
    // them. The setting is global and is put back at the end.
    Log::SetConsole(false);
    // Time runs from 2 to 4 and the value from 10 to 20, so 0.5 means time 3 and gives 15. 1.5 and
    // -1 stop at the last and first key.
    AnimationCurve curve = AnimationCurve::Linear(2.0f, 10.0f, 4.0f, 20.0f);
    EXPECT_FLOAT_EQ(AniamtionCurveUtils::EvaluateNormalizedTime(curve, 0.5f), 15.0f);
    EXPECT_FLOAT_EQ(AniamtionCurveUtils::EvaluateNormalizedTime(curve, 1.5f), 20.0f);
    EXPECT_FLOAT_EQ(AniamtionCurveUtils::EvaluateNormalizedTime(curve, -1.0f), 10.0f);

    LogCapture log;
    // Without keys there is no value to return, so the result is NaN with an error; a single key
    // gives its own value with a warning.
    EXPECT_TRUE(std::isnan(AniamtionCurveUtils::EvaluateNormalizedTime(AnimationCurve(), 0.5f)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Given curve has 0 keyframes!"));
    AnimationCurve single({{3.0f, 7.0f, 0, 0}});
    EXPECT_FLOAT_EQ(AniamtionCurveUtils::EvaluateNormalizedTime(single, 0.2f), 7.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Given curve has only 1 single keyframe!"));
    Log::SetConsole(true);
}

class ValueTweenTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        StartEngine();
        owner = World::CreateNode("owner")->AddComponent<TweenOwner>();
    }
    TweenOwner* owner = nullptr;
};

TEST_F(ValueTweenTest, LinearTweenDeliversStartAtOnceThenRisesThenEndsExactly) {
    std::vector<float> values;
    int completions = 0;
    Frame(0.1f); // the tween counts the time step of the frame it starts in
    ValueTweenExtension::Tween(
        owner, 0.0f, 10.0f, 1.0f, [&](float v) { values.push_back(v); }, [&] { ++completions; });
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], 0.0f);
    Simulate(1.2f, 0.1f);
    // The start value and ten steps of 0.1 s make at least 11.
    ASSERT_GE(values.size(), 11u);
    // The last value is left out, since it equals 10 and would fail the strict upper bound.
    for (size_t i = 1; i + 1 < values.size(); ++i) {
        EXPECT_GT(values[i], values[i - 1]);
        EXPECT_LT(values[i], 10.0f);
    }
    EXPECT_EQ(values.back(), 10.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(ValueTweenTest, ZeroDurationDeliversTheEndAtOnce) {
    std::vector<float> values;
    bool completed = false;
    ValueTweenExtension::Tween(
        owner, 1.0f, 4.0f, 0.0f, [&](float v) { values.push_back(v); }, [&] { completed = true; });
    // The start value is skipped, and no frame is needed for the end or the completion.
    EXPECT_EQ(values, std::vector<float>{4.0f});
    EXPECT_TRUE(completed);
}

// BackOut reaches about 1.088 half way, which from 2 to 5 would give 5.26; the tween has to hold
// it at 5.
TEST_F(ValueTweenTest, OvershootingCurvesAreCutAtBothEnds) {
    for (Easing::Type type : {Easing::Type::BackOut, Easing::Type::ElasticOut, Easing::Type::BackIn,
                              Easing::Type::ElasticInOut}) {
        float low = 1e9f, high = -1e9f;
        ValueTweenExtension::Tween(
            owner, 2.0f, 5.0f, 0.5f,
            [&](float v) {
                low = std::min(low, v);
                high = std::max(high, v);
            },
            type);
        // Runs past the tween's 0.5 s, so its callback is finished before low and high go out of
        // scope.
        Simulate(0.7f, 1.0f / 60.0f);
        EXPECT_GE(low, 2.0f) << int(type);
        EXPECT_LE(high, 5.0f) << int(type);
    }
}

TEST_F(ValueTweenTest, AbsentActionOrStoppedTweenDeliversNothingMore) {
    bool completed = false;
    ValueTweenExtension::Tween(owner, 0.0f, 1.0f, 0.5f, nullptr, [&] { completed = true; });
    Simulate(1.0f);
    // Without an action the tween does not run at all, so even the completion is left out.
    EXPECT_FALSE(completed);

    float last = -1;
    RoutineHandle h = ValueTweenExtension::Tween(
        owner, 0.0f, 1.0f, 1.0f, [&](float v) { last = v; }, [&] { completed = true; });
    Simulate(0.3f);
    owner->StopRoutine(h);
    float stoppedAt = last;
    Simulate(1.0f);
    EXPECT_EQ(last, stoppedAt);
    EXPECT_LT(last, 1.0f);
    EXPECT_FALSE(completed);
}

} // namespace
