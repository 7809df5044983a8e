/*
 * Checks that each pulse writes one debug entry while haptics are on, as they are from the start,
 * and none after SetEnabled(false).
 */
#include "platform/services/Haptics.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(HapticsTest, PulsesLogWhileOnAndDoNothingWhileOff) {
    Log::SetConsole(false);
    Haptics haptics;
    LogCapture log;
    haptics.MediumImpact();
    haptics.Warning();
    haptics.SetEnabled(false);
    haptics.MediumImpact();
    haptics.Warning();
    // An ASSERT, because the next lines index into the entries.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].text, "Haptics: medium impact");
    EXPECT_EQ(log.Entries()[1].text, "Haptics: warning");
    EXPECT_EQ(log.Count(LogLevel::Debug), 2u);
    Log::SetConsole(true);
}

} // namespace
