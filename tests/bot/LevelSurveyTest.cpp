#include "bot/LevelSurvey.h"

#include "platform/engine/Time.h"
#include "platform/scene/Node.h"
#include "platform/spline/SplineComputer.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A straight track through a metro doorway: the leaves slide apart 1 s in, stay open 2 s, shut for 1 s.
class LevelSurveyTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        content_.Write("scenes/main.json", R"({"nodes": [{"id": "level", "name": "Level", "children": [
          {"name": "Track", "components": [{"type": "SplineComputer", "fields": {"points": [[0, 0, 0], [0, 0, 20]]}}]},
          {"name": "Wall", "position": [0, 0, 10],
           "components": [{"type": "MetroWall", "fields": {"Dor1": {"ref": "left"}, "Dor2": {"ref": "right"},
                                                           "open": 1, "close": 2}}],
           "children": [{"position": [-1.6, 0, 0], "children": [{"id": "left"}]},
                        {"position": [1.6, 0, 0], "children": [{"id": "right"}]}]}]}]})");
    }
    void Boot() {
        StartEngine();
        level = Tree().FindRoot("Level");
        path = std::make_unique<PathTrace>(*level->Find("Track")->GetComponent<SplineComputer>());
    }
    // Runs frames to the given time, the bot looking at the hazard in each as it does in play.
    void RunTo(double seconds, HazardWatch* watching = nullptr) {
        while (Time::GameTime() < seconds - kDt / 2) {
            Frame(kDt);
            if (watching)
                watching->Observe(Time::GameTime());
        }
    }

    Node* level = nullptr;
    std::unique_ptr<PathTrace> path;
};

// The doors' sign (shut) read from the leaves on the screen, whether the bot first looks while they stand
// shut or while they stand open; a first look at open doors may take them for shut until they are seen shut.
TEST_F(LevelSurveyTest, TheDoorsReadShutAndOpenWhateverTheyShowAtTheFirstLook) {
    for (double firstLook : {0.0, 2.5}) {
        SCOPED_TRACE(testing::Message() << "first look at " << firstLook << " s");
        Boot();
        RunTo(firstLook);
        std::vector<HazardWatch> hazards = LevelSurvey::Survey(*level, *path);
        ASSERT_EQ(hazards.size(), 1u);
        HazardWatch& doors = hazards[0];
        EXPECT_TRUE(doors.Covers(10));
        doors.Observe(Time::GameTime());
        struct Look {
            double time;
            bool shut;
        };
        for (Look look : {Look{3.5, true}, Look{4.9, false}, Look{6.5, true}, Look{7.9, false}}) {
            RunTo(look.time, &doors);
            EXPECT_EQ(doors.sign(), look.shut) << "at " << look.time << " s";
        }
    }
}

} // namespace
