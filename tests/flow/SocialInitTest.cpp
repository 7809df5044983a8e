/*
 * Runs a scene with a single SocialInit component and checks how it initialises and activates the
 * social service, and how the overlay stops game time. Prepare builds the engine without starting
 * it, so that a test can set up the service, for example to fail, before Start loads the scene and
 * the component acts.
 */
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class SocialInitTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        content_.Write("project.json", R"({"scenes": ["loading", "other"]})");
        content_.Write("scenes/loading.json", R"({"nodes": [{"components": [{"type": "SocialInit"}]}]})");
        content_.Write("scenes/other.json", R"({"nodes": []})");
    }
    // The engine, its services ready to be set up before the first scene loads.
    SocialPlatform& Prepare() {
        EngineConfig config;
        config.contentDir = content_.Root();
        config.dataDir = dataDir_;
        engine_ = std::make_unique<Engine>(config);
        return Services::Get().social;
    }
};

TEST_F(SocialInitTest, InitialisesOnceThenActivates) {
    SocialPlatform& social = Prepare();
    ASSERT_TRUE(GetEngine().Start());
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(social.Activations(), 1);
    World::LoadScene("loading");
    Frame();
    // Loading the scene again activates once more, although the service is already initialised.
    EXPECT_EQ(social.Activations(), 2);
}

TEST_F(SocialInitTest, AFailedInitialisationIsLogged) {
    SocialPlatform& social = Prepare();
    social.SetInitFails(true);
    LogCapture log;
    GetEngine().Start();
    EXPECT_FALSE(social.IsInitialized());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to initialise the social platform"));
    EXPECT_EQ(social.Activations(), 0);
}

TEST_F(SocialInitTest, GameTimeStopsWhileThePlatformCoversTheGame) {
    SocialPlatform& social = Prepare();
    GetEngine().Start();
    // A scale other than 1 shows whether HideOverlay gives back the earlier value or merely sets
    // 1.
    Time::SetTimeScale(0.5f);
    social.ShowOverlay();
    double before = Time::GameTime();
    Simulate(0.5f);
    // Compared exactly: not even one frame's worth of time may be added under the overlay.
    EXPECT_EQ(Time::GameTime(), before);
    social.HideOverlay();
    EXPECT_EQ(Time::TimeScale(), 0.5f); // the scale in force before is given back
    Simulate(0.5f);
    EXPECT_GT(Time::GameTime(), before);
}

} // namespace
