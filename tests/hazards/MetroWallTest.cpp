/*
 * Tests a pair of sliding doors on a timed cycle, by running frames up to chosen game times and
 * reading the doors' local x and the wall's scale. Times are counted from the engine start, so the
 * samples within a test must ascend.
 */
#include "hazards/MetroWall.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/scene/Node.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class MetroWallTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        content_.Write("scenes/main.json", R"({"nodes": [
          {"id": "wall", "components": [{"type": "MetroWall", "fields": {"Dor1": {"ref": "left"}, "Dor2": {"ref": "right"},
                                                                         "open": 2, "close": 3}}],
           "children": [{"id": "left"}, {"id": "right"}]}]})");
        StartEngine();
        wall = World::FindObjectOfType<MetroWall>();
    }
    void RunTo(float seconds) {
        // Half a frame of slack keeps rounding in the summed time from adding or losing a frame.
        while (Time::GameTime() < seconds - kDt / 2)
            Frame(kDt);
    }
    float X(const Handle<Node>& door) { return door->GetTransform().LocalPosition().x; }

    MetroWall* wall = nullptr;
};

TEST_F(MetroWallTest, TheDoorsOpenAtOpenShutAtOpenPlusCloseAndOpenAgainOpenLater) {
    struct Sample {
        float time;
        float left; // the right door mirrors it
        float tolerance;
    };
    // With open 2 and close 3 the doors leave 0 at 2 s, reach 4 about a second later, start back
    // at 5 and are shut by 5.25; the next opening is at 2 + 5 = 7.
    for (Sample s : {Sample{1.98f, 0, 1e-5f}, Sample{2.5f, -2, 0.1f}, Sample{3.1f, -4, 1e-4f},
                     Sample{4.98f, -4, 1e-4f}, Sample{5.1f, -3.5f, 0.35f}, Sample{5.25f, 0, 1e-4f},
                     Sample{6.98f, 0, 1e-4f}, Sample{7.5f, -2, 0.1f}}) {
        RunTo(s.time);
        SCOPED_TRACE(testing::Message() << "at " << s.time);
        EXPECT_NEAR(X(wall->Dor1), s.left, s.tolerance);
        EXPECT_NEAR(X(wall->Dor2), -s.left, s.tolerance);
    }
}

TEST_F(MetroWallTest, EachSlamJoltsTheWallAndItSettlesBack) {
    Node& node = wall->GetNode();
    RunTo(5.2f + 2 * kDt); // the doors just shut
    EXPECT_GT(node.GetTransform().LocalScale().x, 1.03f);
    RunTo(5.6f);
    EXPECT_NEAR(node.GetTransform().LocalScale().x, 1, 1e-4);
}

} // namespace
