/*
 * Runs a SplineFollower along a straight path of length 10 and checks its percent, its node's
 * place and the way it faces. The path and the follower come from a template, so the reference
 * between the two nodes and the starting values are exercised as loaded data. Each test then
 * changes the follower's fields directly and advances time in steps of 0.1 seconds.
 */
#include "platform/spline/SplineFollower.h"

#include "platform/engine/World.h"
#include "platform/spline/SplineComputer.h"
#include "support/SceneFixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class SplineFollowerTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        // The path runs along +z from the origin with its middle point at z = 4, so percent times
        // 10 is the z to expect, while counting points would give another place.
        content_.Write("templates/track.json", R"({"nodes": [{"id": "track", "children": [
            {"id": "path", "components": [{"type": "SplineComputer",
                "fields": {"points": [[0, 0, 0], [0, 0, 4], [0, 0, 10]]}}]},
            {"id": "tip", "components": [{"type": "SplineFollower",
                "fields": {"spline": {"ref": "path"}, "followSpeed": 2, "direction": "backward", "percent": 0.5}}]}]}]})");
        StartEngine();
        LoadErrors errors;
        auto track = GetEngine().Content().Load<NodeTemplate>("templates/track", errors);
        // A fatal failure in SetUp keeps the test body from running, so no test sees the pointers
        // below unset.
        ASSERT_TRUE(track) << errors.front().ToString();
        root = World::Instantiate(*track);
        tip = root->Find("tip");
        follower = tip->GetComponent<SplineFollower>();
    }
    Node* root = nullptr;
    Node* tip = nullptr;
    SplineFollower* follower = nullptr;
};

TEST_F(SplineFollowerTest, MovesAtItsSpeedAndStopsAtEitherEnd) {
    struct Case {
        const char* name;
        double start;
        SplineDirection direction;
        float speed;
        bool follow;
        float seconds;
        double expected;
    };
    // Distance is speed times seconds, over a length of 10: from 0.2 at speed 2 for 1 second is 2
    // units, so 0.4. At speed 5 for 3 seconds the 15 units overrun the path and the percent stops
    // at the end. A negative speed stands still; it does not reverse.
    const Case cases[] = {
        {"forward part of the way", 0.2, SplineDirection::forward, 2, true, 1.0f, 0.4},
        {"backward part of the way", 0.5, SplineDirection::backward, 4, true, 0.5f, 0.3},
        {"forward past the end", 0.0, SplineDirection::forward, 5, true, 3.0f, 1.0},
        {"backward past the start", 1.0, SplineDirection::backward, 5, true, 3.0f, 0.0},
        {"forward from the end", 1.0, SplineDirection::forward, 5, true, 1.0f, 1.0},
        {"negative speed", 0.5, SplineDirection::forward, -3, true, 1.0f, 0.5},
        {"follow off", 0.5, SplineDirection::forward, 5, false, 1.0f, 0.5},
    };
    // The cases share one follower, so each sets the direction, speed, follow flag and percent
    // before time runs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        follower->direction = c.direction;
        follower->followSpeed = c.speed;
        follower->follow = c.follow;
        follower->SetPercent(c.start);
        Simulate(c.seconds, 0.1f);
        EXPECT_NEAR(follower->Percent(), c.expected, 1e-6);
        EXPECT_GE(follower->Percent(), 0.0);
        EXPECT_LE(follower->Percent(), 1.0);
        EXPECT_NEAR(glm::distance(tip->GetTransform().Position(), glm::vec3(0, 0, float(10.0 * c.expected))),
                    0.0f, 1e-4f);
        // It faces its way of travel.
        float facing = c.direction == SplineDirection::forward ? 1.0f : -1.0f;
        // Facing goes by the direction field, so it holds even in the cases where the follower
        // stands still.
        EXPECT_NEAR(tip->GetTransform().Forward().z, facing, 1e-5f);
    }
}

TEST_F(SplineFollowerTest, StartsWhereItsDataSaysAndTurnsBackFromAnEnd) {
    // One step covers 2 * 0.1 = 0.2 units, which is 0.02 of the path.
    Frame(0.1f);
    // Loaded at 0.5, going backward at 2 units per second on a path of 10.
    EXPECT_NEAR(follower->Percent(), 0.48, 1e-6);
    EXPECT_NEAR(follower->CalculateLength(), 10.0, 1e-6);
    EXPECT_EQ(follower->Spline(), root->Find("path")->GetComponent<SplineComputer>());
    follower->direction = SplineDirection::forward;
    follower->followSpeed = 100;
    // 100 units per second for 0.5 seconds is five times the path, so the percent must stop at
    // exactly 1.0.
    Simulate(0.5f, 0.1f);
    EXPECT_EQ(follower->Percent(), 1.0);
    follower->direction = SplineDirection::backward;
    follower->followSpeed = 1;
    // The overrun is not remembered: the first step back is 1 * 0.1 = 0.1 units and shows at once
    // as 0.99.
    Frame(0.1f);
    EXPECT_NEAR(follower->Percent(), 0.99, 1e-6);
}

} // namespace
