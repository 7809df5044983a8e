/*
 * Runs BonusSteer::Aim from one tip position against a table of stars and dangers, and checks the
 * sideways aim it returns for each row.
 */
#include "bot/BonusSteer.h"

#include <gtest/gtest.h>

namespace {

TEST(BonusSteerTest, SteersOntoTheStarsAndAroundTheDangers) {
    const glm::vec3 tip(0, 0.6, 0);
    struct Case {
        const char* what;
        std::vector<glm::vec3> stars;
        std::vector<BonusSteer::Danger> dangers;
        float low, high; // where the aim may fall
    };
    const Case cases[] = {
        {"a row of stars on the right lane", {{1.8f, 0.9f, 4}, {1.8f, 0.9f, 6}}, {}, 1.3f, 2.3f},
        {"a post ahead in the middle, nothing else", {}, {{{0, 0, 3}, 0.3f}}, -9, -1.0f},
        {"stars behind a post are given up", {{0, 0.9f, 5}}, {{{0, 0, 3}, 0.3f}}, -9, -1.0f},
        {"a wide block is passed wide", {}, {{{0, 0, 3}, 1.0f}}, -9, -1.7f},
        {"a post behind the tip does not count", {{0, 0.9f, 4}}, {{{0, 0, -2}, 0.3f}}, -0.5f, 0.5f},
        {"nothing at all: straight on", {}, {}, -0.05f, 0.05f},
    };
    for (const Case& c : cases) {
        float aim = BonusSteer::Aim(tip, c.stars, c.dangers);
        // A low of -9 is only a marker: with nothing to prefer a side, the test asks for distance
        // from the middle. For the wide block, high is -1.7, so both 1.8 and -1.8 pass and 1.5
        // fails.
        if (c.low < -5) // either side of the barrier
            EXPECT_GT(std::abs(aim), -c.high) << c.what;
        else
            EXPECT_TRUE(aim >= c.low && aim <= c.high) << c.what << ": " << aim;
    }
}

} // namespace
