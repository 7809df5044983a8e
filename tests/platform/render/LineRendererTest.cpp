/*
 * Checks that a line's point accessors refuse an index outside the list, logging an error and
 * leaving the points alone, and that width is interpolated along the line.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/scene/Node.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class LineRendererTest : public testing_support::SceneFixture {};

TEST_F(LineRendererTest, PointsOutOfRangeAreRefusedWithAnError) {
    StartEngine();
    auto* line = World::CreateNode("beam")->AddComponent<LineRenderer>();
    std::vector<std::string> errors;
    // The listener captures the local errors vector by reference, so it is removed before the test
    // ends.
    int id = Log::AddListener([&](const LogEntry& e) {
        if (e.level == LogLevel::Error)
            errors.push_back(e.text);
    });
    line->SetPosition(1, {4, 0, 3});
    line->SetPosition(2, {9, 9, 9});
    line->SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(line->GetPosition(5), glm::vec3(0));
    Log::RemoveListener(id);
    EXPECT_EQ(line->positions, (std::vector<glm::vec3>{{0, 0, 0}, {4, 0, 3}}));
    // Two refused writes and the refused read log one error each.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "LineRenderer.SetPosition on \"beam\": index 2 outside the 2 points");

    line->SetPositionCount(3);
    EXPECT_EQ(line->GetPosition(2), glm::vec3(0));
    line->startWidth = 0.2f;
    line->endWidth = 0.4f;
    // Halfway between 0.2 and 0.4 is 0.3.
    EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.3f);
}

} // namespace
