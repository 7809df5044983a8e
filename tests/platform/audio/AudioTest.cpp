#include "platform/audio/Audio.h"

#include "flow/FlowFixture.h"
#include "flow/PublicParams.h"
#include "flow/UiCheckbox.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The real game with no audio device, as in every headless run.
class AudioTest : public testing_support::FlowFixture {};

TEST_F(AudioTest, EveryClipOfTheGameLoads) {
    Boot();
    for (const char* name : {Audio::kMusic, "catch", "star", "hit", "win", "tap", "shot"})
        EXPECT_TRUE(Audio::Current().Load(name)) << name;
    LogCapture log;
    EXPECT_FALSE(Audio::Current().Load("no_such_clip"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "audio/no_such_clip.wav"));
    EXPECT_FALSE(Audio::Current().DeviceOpen());
}

// The saved value starts the music with the game (off by default); the switch starts and stops it at once.
TEST_F(AudioTest, TheMusicFollowsTheSwitch) {
    Boot();
    EXPECT_FALSE(Audio::Current().MusicPlaying());
    UiCheckbox* music = nullptr;
    for (UiCheckbox* box : World::FindObjectsOfType<UiCheckbox>(true))
        if (box->NameCheckbox == "music")
            music = box;
    ASSERT_TRUE(music);
    music->CheckBoxPress();
    EXPECT_TRUE(PublicParams::music);
    EXPECT_TRUE(Audio::Current().MusicPlaying());
    music->CheckBoxPress();
    EXPECT_FALSE(Audio::Current().MusicPlaying());
    music->CheckBoxPress();
    Boot(); // the next start reads the saved switch
    EXPECT_TRUE(Audio::Current().MusicPlaying());
}

} // namespace
