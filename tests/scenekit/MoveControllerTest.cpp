/*
 * Checks how a mover follows its waypoints: shuttling, stopping at the ends, turning to face the
 * way ahead, and coping with too few or missing ones. StartWith writes a scene, starts the engine
 * and hooks up a completion counter; the tests then step frames and compare the position with
 * waypoints at x = 0, 1, 2. The mover stands on waypoint 0 at the start, so its first frame only
 * reaches that one.
 */
#include "scenekit/MoveController.h"

#include "platform/engine/World.h"
#include "support/SceneFixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A mover at the origin and waypoints 1 unit apart along +x (the first on the origin).
class MoveControllerTest : public testing_support::SceneFixture {
public:
    // Two waypoints give nodes w0 at x = 0 and w1 at x = 1. The mover starts turned by 30 degrees,
    // so that any turning shows.
    void StartWith(int waypoints, bool endStop, float speed = 2, bool look = false) {
        std::string nodes, refs;
        for (int i = 0; i < waypoints; ++i) {
            std::string id = "w";
            id += std::to_string(i);
            nodes += ",{\"id\": \"" + id + "\", \"position\": [" + std::to_string(i) + ", 0, 0]}";
            refs += std::string(i ? "," : "") + "{\"ref\": \"" + id + "\"}";
        }
        content_.Write(
            "scenes/main.json",
            R"({"nodes": [{"id": "mover", "rotation": [0, 30, 0], "components": [{"type": "MoveController",
                           "fields": {"positions": [)" +
                refs + "], \"speed\": " + std::to_string(speed) +
                ", \"isEndStop\": " + (endStop ? "true" : "false") +
                ", \"IsLook\": " + (look ? "true" : "false") + "}}]}" + nodes + "]}");
        StartEngine();
        mover = World::FindObjectOfType<MoveController>();
        mover->SetActionOnComplete([this] { ++completions; });
    }
    glm::vec3 Position() { return mover->GetTransform().Position(); }
    // Runs frames until the mover stops or the time runs out.
    void RunUntilStopped(float seconds) {
        // The frame limit, 300 for 5 seconds, ends the loop even if the mover never stops.
        for (int i = 0; i < int(seconds * 60) && mover->IsActivate; ++i)
            Frame();
    }

    MoveController* mover = nullptr;
    int completions = 0;
};

TEST_F(MoveControllerTest, FewerThanTwoWaypointsNeitherMoveNorTurn) {
    for (int waypoints : {0, 1}) {
        StartWith(waypoints, false, 2, true);
        glm::quat rotation = mover->GetTransform().Rotation();
        Simulate(1.0f);
        EXPECT_EQ(Position(), glm::vec3(0)) << waypoints;
        EXPECT_EQ(mover->GetTransform().Rotation(), rotation) << waypoints;
    }
}

TEST_F(MoveControllerTest, TwoWaypointsShuttleForever) {
    StartWith(2, false, 2);
    int arrivalsAtEnds = 0;
    bool wasForward = mover->isForward;
    for (int i = 0; i < 60 * 5; ++i) {
        Frame();
        // The direction flips in the frame of arrival, so a mover now set to forward is at x = 0,
        // and one set to backward at x = 1.
        if (mover->isForward != wasForward) {
            ++arrivalsAtEnds;
            wasForward = mover->isForward;
            EXPECT_NEAR(Position().x, wasForward ? 0.0f : 1.0f, 1e-5f);
        }
    }
    // One unit at speed 2 takes half a second, so 5 seconds hold about ten legs; 8 leaves room for
    // frames spent at the ends.
    EXPECT_GE(arrivalsAtEnds, 8);
    EXPECT_TRUE(mover->IsActivate);
    EXPECT_EQ(completions, 0);
}

TEST_F(MoveControllerTest, EndStopStopsAtEachEndAndRunsTheActionEachTime) {
    StartWith(3, true, 2);
    RunUntilStopped(5);
    EXPECT_FALSE(mover->IsActivate);
    EXPECT_NEAR(glm::distance(Position(), glm::vec3(2, 0, 0)), 0.0f, 1e-5f);
    // On stopping at x = 2 it already aims at the middle waypoint, ready for the way back.
    EXPECT_EQ(mover->curIndex, 1);
    EXPECT_FALSE(mover->isForward);
    EXPECT_EQ(completions, 1);
    Simulate(0.5f);
    EXPECT_NEAR(glm::distance(Position(), glm::vec3(2, 0, 0)), 0.0f, 1e-5f) << "stopped stays";

    // Setting the flag is all it takes to resume; direction and next waypoint were set on arrival.
    mover->IsActivate = true;
    Frame();
    EXPECT_LT(Position().x, 2.0f) << "heads back";
    RunUntilStopped(5);
    EXPECT_NEAR(glm::distance(Position(), glm::vec3(0)), 0.0f, 1e-5f);
    EXPECT_EQ(mover->curIndex, 1);
    EXPECT_TRUE(mover->isForward);
    EXPECT_EQ(completions, 2);
}

TEST_F(MoveControllerTest, AStepPastTheWaypointLandsOnIt) {
    // At speed 100 a 60th of a second covers about 1.67 units, more than the 1 unit between
    // waypoints.
    StartWith(3, false, 100);
    Frame(); // on waypoint 0 already: reached at once
    EXPECT_EQ(mover->curIndex, 1);
    Frame();
    EXPECT_EQ(Position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(mover->curIndex, 2);
}

TEST_F(MoveControllerTest, LookingFacesTheWaypointAhead) {
    StartWith(2, false, 0.5f, true);
    Frame();
    Frame();
    EXPECT_NEAR(glm::distance(mover->GetTransform().Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
    // A leg takes 2 seconds at speed 0.5, so after 2.5 more the mover has turned at x = 1 and
    // heads for -x.
    Simulate(2.5f);
    EXPECT_NEAR(glm::distance(mover->GetTransform().Forward(), glm::vec3(-1, 0, 0)), 0.0f, 1e-4f)
        << "on the way back";
}

TEST_F(MoveControllerTest, MissingWaypointHoldsTheNodeWithAWarning) {
    content_.Write("scenes/main.json", R"({"nodes": [{"id": "mover", "components": [{"type": "MoveController",
        "fields": {"positions": [{"ref": "w"}, null], "speed": 100}}]}, {"id": "w", "position": [0, 0, 0]}]})");
    LogCapture log;
    StartEngine();
    Simulate(0.5f);
    EXPECT_EQ(World::FindObjectOfType<MoveController>()->GetTransform().Position(), glm::vec3(0));
    // Half a second spans many frames, yet the warning comes only once.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "MoveController on 'mover': waypoint 1 is missing"));
}

} // namespace
