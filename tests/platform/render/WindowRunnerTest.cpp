#include "platform/render/WindowRunner.h"

#include "platform/core/Log.h"
#include "support/SceneFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class WindowRunnerTest : public testing_support::SceneFixture {};

// Where no display can be opened, the window mode says so in one line that
// points at the other modes, and ends with exit code 1.
// A driver that cannot start, and SDL's offscreen driver, which starts but shows nothing.
TEST_F(WindowRunnerTest, WithoutDisplaySaysSoAndFails) {
    StartEngine();
    for (const char* driver : {"no-such-display", "offscreen"}) {
        SCOPED_TRACE(driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
        LogCapture log;
        int code = WindowRunner::Run(GetEngine(), {});
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        EXPECT_EQ(code, 1);
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "No window can be opened"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "--headless"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "--screenshot"));
    }
}

} // namespace
