/*
 * Checks the report line for a won and a lost level, with time cut to two decimals and coins below
 * zero.
 */
#include "bot/LevelResult.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelResultTest, TheLineOfTheReport) {
    LevelResult won{7, "bonus_3", true, 12.345, 0, 9, 19};
    EXPECT_EQ(won.Line(), "level 7 template bonus_3 won time 12.35 hits 0 stars 9 coins 19");
    LevelResult lost{21, "level_01", false, 120, 2, 1, -9};
    EXPECT_EQ(lost.Line(), "level 21 template level_01 not-won time 120.00 hits 2 stars 1 coins -9");
}

} // namespace
