/*
 * Checks how the level manager picks, saves and loads levels, on a small build written to the
 * content folder. Its list holds build indexes, while the saved level is a position in that list:
 * level 2 of [1, 2, 3] is build scene 3, "c". Preferences and scenes must be written before Boot.
 * A requested load happens in the next frame, so tests run Frame before they look at the active
 * scene.
 */
#include "scenekit/LevelManager.h"

#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "support/SceneFixture.h"
#include "util/Util.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A build of a boot scene and three levels; every scene carries a manager
// listing the levels, as a level started on its own in the editor would.
class LevelManagerTest : public testing_support::SceneFixture {
public:
    void SetUp() override { WriteBuild("[1, 2, 3]"); }
    // Also called by hand in the tests that boot repeatedly: the static instances would otherwise
    // carry over from one engine to the next.
    void TearDown() override {
        LevelManager::instance = nullptr;
        Util::SetInstance(nullptr);
    }

    // The list goes into every scene as it stands, so a test can pass entries that the build of
    // four scenes (0 to 3) lacks.
    void WriteBuild(const std::string& scenes) {
        content_.Write("project.json", R"({"scenes": ["boot", "a", "b", "c"]})");
        for (const char* name : {"boot", "a", "b", "c"})
            content_.Write(std::string("scenes/") + name + ".json",
                           R"({"nodes": [{"name": "Manager", "components": [{"type": "LevelManager",
                               "fields": {"scenes": )" +
                               scenes + "}}]}]}");
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // engine starts.
    void StorePreferences(const std::string& json) { std::ofstream(dataDir_ / "preferences.json") << json; }
    PreferenceStore& Prefs() { return Services::Get().preferences; }
    // Valid only after Boot, when a manager has registered itself.
    LevelManager& Manager() { return *LevelManager::instance; }
    // Starts in the boot scene and lets the manager's first load happen.
    void Boot() {
        StartEngine();
        Frame();
    }
};

TEST_F(LevelManagerTest, StartsAtTheSavedLevelOrOverAtTheFirst) {
    struct Case {
        const char* stored; // preferences file, or nullptr for a first start
        const char* scene;
        int saved; // "cur_level" afterwards, -100 for missing
        bool otherKeptAlive;
    };
    // A first start plays level 0 without saving it, while a saved level outside the list is
    // replaced by a stored 0.
    const Case cases[] = {
        {nullptr, "a", -100, false},
        {R"({"cur_level": 2, "other": 4})", "c", 2, true},
        {R"({"cur_level": 5, "other": 4})", "a", 0, false},  // past the end of the list
        {R"({"cur_level": -1, "other": 4})", "a", 0, false}, // from a broken file
    };
    for (const Case& c : cases) {
        if (c.stored)
            StorePreferences(c.stored);
        Boot();
        EXPECT_EQ(World::ActiveSceneName(), c.scene) << (c.stored ? c.stored : "none");
        EXPECT_EQ(Manager().GetCurLevel(), c.saved == -100 ? 0 : c.saved);
        EXPECT_EQ(Prefs().GetInt(LevelManager::kCurLevelKey, -100), c.saved);
        EXPECT_EQ(Prefs().HasKey("other"), c.otherKeptAlive) << "a reset wipes every preference";
        // A second store on the same folder sees what is in the file while the engine is still
        // running.
        PreferenceStore onDisk(dataDir_);
        EXPECT_EQ(onDisk.GetInt(LevelManager::kCurLevelKey, -100), c.saved) << "written through";
        // The engine, the file and the static instances all go, so that the next case begins as a
        // fresh start.
        engine_.reset();
        std::filesystem::remove(dataDir_ / "preferences.json");
        TearDown();
    }
}

TEST_F(LevelManagerTest, EntryOutsideTheBuildStartsOverAtTheFirst) {
    // Saved level 1 is within the list, but its entry 9 is not a scene of the build, so it is
    // reset like a level past the end.
    WriteBuild("[1, 9]");
    StorePreferences(R"({"cur_level": 1, "other": 4})");
    Boot();
    EXPECT_EQ(World::ActiveSceneName(), "a");
    EXPECT_EQ(Prefs().GetInt(LevelManager::kCurLevelKey, -100), 0);
    EXPECT_FALSE(Prefs().HasKey("other"));
}

TEST_F(LevelManagerTest, NextLevelAdvancesSavesAndWraps) {
    Boot();
    Manager().NextLevel();
    Frame();
    EXPECT_EQ(World::ActiveSceneName(), "b");
    Manager().NextLevel();
    EXPECT_EQ(Manager().GetCurLevel(), 2) << "at once, before the load";
    Frame();
    EXPECT_EQ(World::ActiveSceneName(), "c");
    // From level 2, the last of three, the next is 0 again.
    Manager().NextLevel();
    Frame();
    EXPECT_EQ(World::ActiveSceneName(), "a");
    EXPECT_EQ(Manager().GetCurLevel(), 0);
    EXPECT_EQ(Prefs().GetInt(LevelManager::kCurLevelKey, -100), 0);
    // Both calls fall in one frame: the level is already 1 when Restart reads it, so "b" is loaded
    // rather than "a".
    Manager().NextLevel();
    Manager().Restart();
    Frame();
    EXPECT_EQ(World::ActiveSceneName(), "b") << "a restart loads the current level again";
}

TEST_F(LevelManagerTest, FirstManagerSurvivesAndLaterOnesRemoveThemselves) {
    Boot();
    LevelManager* first = LevelManager::instance.Get();
    Manager().NextLevel();
    // One frame for the load of "b", one more for its own manager to be gone.
    Frame();
    Frame();
    EXPECT_EQ(LevelManager::instance.Get(), first);
    EXPECT_EQ(World::FindObjectsOfType<LevelManager>().size(), 1u);
    EXPECT_EQ(World::ActiveSceneName(), "b") << "the removed manager loaded nothing";
}

TEST_F(LevelManagerTest, ListWithoutAPlayableFirstLevelIsReportedAndLoadsNothing) {
    // Empty, above the build's range and below it. In "[9, 1]" the playable second entry does not
    // make up for the first.
    for (const char* scenes : {"[]", "[9, 1]", "[-1]"}) {
        WriteBuild(scenes);
        LogCapture log;
        Boot();
        EXPECT_EQ(World::ActiveSceneName(), "boot") << scenes;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "the first level must be a scene of the build (0 to 3)"))
            << scenes;
        engine_.reset();
        TearDown();
    }
}

TEST_F(LevelManagerTest, KeyQWipesThePreferencesAndQuits) {
    StorePreferences(R"({"cur_level": 1, "other": 4})");
    Boot();
    // Another key first, to show that it is "q" that quits and not just any key.
    Frame(1.0f / 60, {InputEvent{InputEvent::Kind::Key, {}, "w"}});
    EXPECT_FALSE(GetEngine().QuitRequested());
    Frame(1.0f / 60, {InputEvent{InputEvent::Kind::Key, {}, "q"}});
    EXPECT_TRUE(GetEngine().QuitRequested());
    PreferenceStore onDisk(dataDir_);
    EXPECT_FALSE(onDisk.HasKey("other"));
    EXPECT_FALSE(onDisk.HasKey(LevelManager::kCurLevelKey));
}

} // namespace
