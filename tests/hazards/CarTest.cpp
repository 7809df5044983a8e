/*
 * Runs a car along a lane in a small scene and checks its steps, its jump from the far end back to
 * A, and the ends of the two lane lines. Build writes the scene, starts the engine and finds the
 * car, so it must come before Z or any frame. The last test writes its own scene, because it needs
 * points under different parents.
 */
#include "hazards/Car.h"

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Node.h"
#include "support/SceneFixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A lane from (0, 0, 0) to (0, 0, 10) under a shifted parent, with its two lines.
class CarTest : public testing_support::SceneFixture {
public:
    // The start and a strings go into the JSON as they are, so they must be written as arrays. The
    // text in extra follows the last child and has to begin with a comma.
    void Build(float speed, const std::string& start, const std::string& a, const std::string& extra = "") {
        content_.Write("scenes/main.json", R"({"nodes": [
          {"id": "Lane", "position": [5, 0, 0], "components": [{"type": "Car", "fields": {"speed": )" +
                                               std::to_string(speed) + R"(, "car": {"ref": "car"},
              "pointA": {"ref": "a"}, "pointB": {"ref": "b"}, "lr1": {"ref": "line1"}, "lr2": {"ref": "line2"},
              "p1": {"ref": "a"}, "p11": {"ref": "b"}, "p2": {"ref": "a2"}, "p22": {"ref": "b2"}}}],
           "children": [
             {"id": "car", "position": )" + start +
                                               R"(}, {"id": "a", "position": )" + a + R"(},
             {"id": "b", "position": [0, 0, 10]}, {"id": "a2", "position": [2, 0, 0]}, {"id": "b2", "position": [2, 0, 10]},
             {"id": "line1", "components": [{"type": "LineRenderer"}]},
             {"id": "line2", "components": [{"type": "LineRenderer"}]})" +
                                               extra + R"(]}]})");
        StartEngine();
        car = World::FindObjectOfType<Car>();
    }
    // Measured in the lane's own space, so the parent's shift does not enter; the line ends
    // further down are world positions.
    float Z() { return car->car->GetTransform().LocalPosition().z; }

    Car* car = nullptr;
};

TEST_F(CarTest, TheCarDrivesToBThenStartsAgainFromA) {
    Build(6, "[0, 0, 0]", "[0, 0, 0]");
    Frame(kDt);
    EXPECT_NEAR(Z(), 0.1f, 1e-4);
    // One frame at speed 6 gave 0.1, and 1.4 seconds add 8.4.
    Simulate(1.4f); // 8.5 units down the lane
    EXPECT_NEAR(Z(), 8.5f, 0.15f);
    float last = Z();
    bool jumped = false;
    // Forty frames cover up to 4 units, well over the 1.5 left, so the jump has to fall within the
    // loop.
    for (int i = 0; i < 40 && !jumped; ++i) {
        Frame(kDt);
        jumped = Z() < last;
        EXPECT_LE(Z(), 10);
        last = Z();
    }
    EXPECT_TRUE(jumped);
    EXPECT_NEAR(Z(), 0.1f, 1e-4); // at A, then one step on
    // World positions: the parent adds 5 to x, so b lands at (5, 0, 10), and a2 at 2 becomes 7.
    EXPECT_NEAR(glm::distance(car->lr1->GetPosition(1), glm::vec3(5, 0, 10)), 0, 1e-4);
    EXPECT_NEAR(glm::distance(car->lr2->GetPosition(0), glm::vec3(7, 0, 0)), 0, 1e-4);
}

TEST_F(CarTest, ALaneShorterThanTheArrivalDistanceOrASpeedOfZeroKeepsTheCarNearA) {
    struct Case {
        float speed;
        const char* start;
        const char* a;
        float z;
    };
    // In the first case A is only 0.8 from B, so the car counts as arrived every frame, returns to
    // 9.2 and steps 0.1, ending at 9.3 each time. With speed 0 a car at 3 stays there, while one
    // at 9.5 is near enough to B to be sent to A once and rests at 0.
    for (Case c : {Case{6, "[0, 0, 9.2]", "[0, 0, 9.2]", 9.2f + 0.1f}, Case{0, "[0, 0, 3]", "[0, 0, 0]", 3},
                   Case{0, "[0, 0, 9.5]", "[0, 0, 0]", 0}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " from " << c.start);
        Build(c.speed, c.start, c.a);
        Simulate(2);
        EXPECT_NEAR(Z(), c.z, 1e-4);
    }
}

TEST_F(CarTest, ACarWhosePointsHaveOtherParentsIsReportedOnceAndStaysPut) {
    // Listening starts before the engine does, so a report made while the scene loads is caught
    // too.
    LogCapture log;
    // Here b hangs under Other while the car and a hang under Lane, so their local positions are
    // not in one space.
    content_.Write("scenes/main.json", R"({"nodes": [
      {"id": "Lane", "components": [{"type": "Car", "fields": {"speed": 5, "car": {"ref": "car"},
          "pointA": {"ref": "a"}, "pointB": {"ref": "b"}}}],
       "children": [{"id": "car"}, {"id": "a"}, {"id": "Other", "children": [{"id": "b", "position": [0, 0, 10]}]}]}]})");
    StartEngine();
    // A full second of frames would show a report that repeats.
    Simulate(1);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "Car at Lane: the car and its lane points have different parents; it does not drive");
    EXPECT_EQ(World::FindObjectOfType<Car>()->car->GetTransform().LocalPosition().z, 0);
}

} // namespace
