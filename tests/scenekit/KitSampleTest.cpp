/*
 * Plays the sample levels as a user would, by button clicks and pointer events, and checks the
 * panels, the order of levels and the drag indicator. The fixture starts its own engine on the
 * real content but keeps saved data in the test's folder.
 */
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "scenekit/LevelManager.h"
#include "scenekit/PlayerController.h"
#include "scenekit/UIManager.h"
#include "support/SceneFixture.h"
#include "util/Util.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The sample levels of the real content, started from the first of them.
class KitSampleTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        EngineConfig config;
        config.contentDir = SR_CONTENT_DIR;
        config.dataDir = dataDir_;
        engine_ = std::make_unique<Engine>(config);
        ASSERT_TRUE(engine_->Start("kit_level1"));
        Frame();
    }
    // These statics outlive the engine, so they are cleared for the next test in the process.
    void TearDown() override {
        LevelManager::instance = nullptr;
        Util::SetInstance(nullptr);
    }
    // Looked up at each call, because a level load between two presses changes the scene.
    Node& Canvas() { return UIManager::instance->GetNode(); }
    void Press(const std::string& path) {
        Canvas().Find(path)->GetComponent<Button>()->Click();
        Simulate(1.0f);
    }
};

TEST_F(KitSampleTest, PanelsLeadThroughTheLevelsInTurn) {
    // Build indexes count from 0, so the first sample level is the third scene of the build.
    EXPECT_EQ(World::ActiveSceneBuildIndex(), 2);
    // Each round loses, retries and then wins; the third win wraps round to the first level.
    for (const char* next : {"kit_level2", "kit_level3", "kit_level1"}) {
        Press("loseButton");
        EXPECT_TRUE(Canvas().Find("panelLose")->ActiveSelf());
        Press("panelLose/Box/Button");
        EXPECT_FALSE(Canvas().Find("panelLose")->ActiveSelf()) << "the retry reloads the level";
        Press("winButton");
        Press("panelWin/Box/Button");
        EXPECT_EQ(World::ActiveSceneName(), next);
    }
    EXPECT_EQ(Services::Get().preferences.GetInt(LevelManager::kCurLevelKey, -1), 0);
}

TEST_F(KitSampleTest, DragShowsTheIndicatorUntilRelease) {
    Node* line = Canvas().Find("ControlLine");
    // The drag goes 130 units straight right, so the character's forward should end up close to
    // +x.
    Frame(1.0f / 60, {InputEvent{InputEvent::Kind::PointerDown, {270, 500}, {}}});
    Frame(1.0f / 60, {InputEvent{InputEvent::Kind::PointerMove, {400, 500}, {}}});
    EXPECT_TRUE(line->ActiveSelf());
    PlayerController* hero = World::FindObjectOfType<PlayerController>();
    ASSERT_NE(hero, nullptr);
    EXPECT_GT(hero->GetTransform().Forward().x, 0.99f) << "the character turns to the right too";
    Frame(1.0f / 60, {InputEvent{InputEvent::Kind::PointerUp, {400, 500}, {}}});
    EXPECT_FALSE(line->ActiveSelf());
}

} // namespace
