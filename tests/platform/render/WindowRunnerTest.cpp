#include "platform/render/WindowRunner.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Where no display can be opened, the window mode says so in one line that
// points at the other modes, and opens nothing.
// A driver that cannot start, and SDL's offscreen driver, which starts but shows nothing.
TEST(WindowRunnerTest, WithoutDisplaySaysSoAndFails) {
    Log::SetConsole(false);
    for (const char* driver : {"no-such-display", "offscreen"}) {
        SCOPED_TRACE(driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
        LogCapture log;
        auto window = WindowRunner::Open({});
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        EXPECT_FALSE(window);
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "No window can be opened"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "--headless"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "--screenshot"));
    }
    Log::SetConsole(true);
}

} // namespace
