/*
 * Opens the settings popup in the booted game, presses its switches and reset buttons, and checks
 * the effect in memory, in the save file, in the haptics service and on screen. A test writes a
 * save if it needs one, boots, calls OpenPopup and then works on the components found under the
 * popup's node. Pressing a switch changes one setting and saves it. Confirming the reset deletes
 * the game's files and goes back through the "loading" scene to a fresh game.
 */
#include "flow/SettingsPopup.h"

#include "flow/FlowFixture.h"
#include "flow/PublicParams.h"
#include "flow/UiCheckbox.h"
#include "platform/engine/World.h"
#include "platform/scene/Node.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// The accessors look the popup up anew on each call and keep no pointer, since a test may boot
// several times. They dereference without a check, so Boot must have run.
class SettingsPopupTest : public testing_support::FlowFixture {
public:
    Node& Popup() { return *Ui().SettingsPopup; }
    SettingsPopup& PopupComponent() { return *Popup().GetComponent<SettingsPopup>(); }
    UiCheckbox& Switch(const std::string& name) {
        for (UiCheckbox* c : Popup().GetComponentsInChildren<UiCheckbox>(true))
            if (c->NameCheckbox == name)
                return *c;
        // A reference cannot stand for "not found", so a misspelt name ends the test with a
        // message that contains it.
        throw std::runtime_error("no switch " + name);
    }
    bool SureShown() { return Active(PopupComponent().SureWindow); }
    // Opens the popup and waits until its elements have been revealed one by one.
    void OpenPopup() {
        Ui().SettingsPopupOn();
        Simulate(0.5f);
    }
};

// The haptics service follows the vibration setting alone: pressing "music" leaves it as it was,
// on or off. The "vibration on" row stores no music key, so its expected false is the default.
TEST_F(SettingsPopupTest, SwitchesWriteTheirSettingAndTheHapticsSwitch) {
    struct Case {
        const char* name;
        const char* saved;
        const char* press; // nullptr: only open the popup
        bool vibration, music, haptics;
    };
    std::vector<Case> cases = {
        {"vibration off", R"({"vibration": true, "music": true})", "vibration", false, true, false},
        {"vibration on", R"({"vibration": false})", "vibration", true, false, true},
        {"music off", R"({"vibration": true, "music": true})", "music", true, false, true},
        {"music on leaves haptics off", R"({"vibration": false, "music": false})", "music", false, true,
         false},
        {"opening with music on", R"({"vibration": true, "music": true})", nullptr, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSave(c.saved);
        Boot();
        OpenPopup();
        if (c.press)
            Switch(c.press).CheckBoxPress();
        EXPECT_EQ(PublicParams::vibration, c.vibration);
        EXPECT_EQ(PublicParams::music, c.music);
        EXPECT_EQ(Services::Get().haptics.Enabled(), c.haptics);
        nlohmann::json saved = ReadSave();
        EXPECT_EQ(saved["vibration"], c.vibration);
        EXPECT_EQ(saved["music"], c.music);
    }
}

TEST_F(SettingsPopupTest, TheTextsShowTheProductNameAndTheVersionLineOnce) {
    Boot();
    OpenPopup();
    Frame(); // the popup's first frame
    Text& name = *PopupComponent().GameName;
    Text& version = *PopupComponent().GameVersion;
    EXPECT_EQ(name.text, "Stretch Rescue");
    EXPECT_EQ(version.text, "v" + std::string(SR_VERSION) + " 2022");
    // A marker that no refill would produce: if reopening wrote the texts again, the version line
    // would replace it.
    version.text = "changed";
    Popup().SetActive(false);
    OpenPopup();
    Frame();
    EXPECT_EQ(version.text, "changed"); // reopening does not refill them
}

// Saves are counted as well as states. Opening costs two, and a press costs two more, so the
// pressed rows end at 4 above the starting count and the others at 2.
TEST_F(SettingsPopupTest, TheSwitchShowsItsStateAndSaves) {
    struct Case {
        const char* name;
        const char* saved;
        const char* setting;
        bool press;
        const char* caption;
        bool onPicture;
        int saves; // after the opening's own two (one per switch)
    };
    std::vector<Case> cases = {
        {"opening with music on", R"({"vibration": true, "music": true})", "music", false, "ON", true, 0},
        {"opening with music off", R"({"vibration": true, "music": false})", "music", false, "OFF", false, 0},
        {"pressing music on", R"({"vibration": true, "music": true})", "music", true, "OFF", false, 2},
        {"pressing vibration while off", R"({"vibration": false})", "vibration", true, "ON", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSave(c.saved);
        Boot();
        // Read after Boot, which has by then added the missing keys; the last row's file starts
        // with only one.
        nlohmann::json before = ReadSave();
        SaveStore& store = Services::Get().saveStore;
        // A starting count taken after Boot keeps the start-up's own writes out of the differences
        // below.
        int saves = store.SaveCount();
        OpenPopup();
        EXPECT_EQ(store.SaveCount() - saves, 2);
        EXPECT_EQ(ReadSave(), before); // opening saves the state unchanged
        UiCheckbox& sw = Switch(c.setting);
        if (c.press)
            sw.CheckBoxPress();
        EXPECT_EQ(store.SaveCount() - saves, 2 + c.saves);
        EXPECT_EQ(sw.txt->text, c.caption);
        EXPECT_EQ(sw.CheckBoxImage->sprite, c.onPicture ? sw.ImageOn : sw.ImageOff);
        // If both pictures were the same, the check above would pass in either state.
        EXPECT_NE(sw.ImageOn, sw.ImageOff);
    }
}

TEST_F(SettingsPopupTest, VibrationOffLastsAcrossARestart) {
    Boot();
    OpenPopup();
    Switch("vibration").CheckBoxPress();
    ASSERT_FALSE(Services::Get().haptics.Enabled());
    // No save is written in between, so the setting can only come from what the press stored.
    Boot();
    EXPECT_FALSE(PublicParams::vibration);
    EXPECT_FALSE(Services::Get().haptics.Enabled());
    LogCapture log;
    Services::Get().haptics.MediumImpact();
    EXPECT_EQ(log.Entries().size(), 0u); // a pulse while off does nothing at all
}

TEST_F(SettingsPopupTest, TheConfirmationClosesByNoAndByLeavingThePopup) {
    Boot();
    OpenPopup();
    PopupComponent().ResetPress();
    EXPECT_TRUE(SureShown());
    // Checked before any frame has run: the press itself enlarges the popup by 5 percent, and 0.2
    // s later it is back at 1.
    EXPECT_FLOAT_EQ(Popup().GetTransform().LocalScale().x, 1.05f);
    Simulate(0.2f);
    EXPECT_FLOAT_EQ(Popup().GetTransform().LocalScale().x, 1.0f);
    PopupComponent().ResetNoPress();
    EXPECT_FALSE(SureShown());

    PopupComponent().ResetPress();
    // Leaves with the confirmation still open, so the reopened popup must have hidden it without
    // ResetNoPress.
    Popup().SetActive(false); // the popup is left
    OpenPopup();
    EXPECT_FALSE(SureShown());
}

// The data directory gets a nested folder and three links to places outside it. The reset must
// delete by the game's own file names, neither clearing the folder nor following a link.
TEST_F(SettingsPopupTest, ResetDeletesOnlyTheGameFilesAndStartsAgainAtLevelOne) {
    WriteSave(R"({"level": 9, "coins": 300, "vibration": false, "itemByeList": [0, 0, 0]})");
    Boot();
    std::filesystem::create_directories(dataDir_ / "cache" / "deep");
    std::ofstream(dataDir_ / "cache" / "deep" / "file") << "x";
    // Text added to the path makes a sibling of the data directory, not a child, so the test has
    // to remove it itself at the end.
    std::filesystem::path outside = dataDir_.string() + "-outside";
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "keep") << "keep";
    std::filesystem::create_directory_symlink(outside, dataDir_ / "link");
    std::filesystem::create_symlink(outside / "keep", dataDir_ / "fileLink");
    std::filesystem::create_symlink(outside / "keep", dataDir_ / "save.json.bad-planted");
    // "save.json.bad-planted" is not listed: its name is that of a set-aside copy, so the reset
    // removes the link. Vectors are compared, so the order counts too.
    const std::vector<std::string> foreign = {"cache", "fileLink", "link"};

    OpenPopup();
    PopupComponent().ResetYesPress();
    EXPECT_EQ(DataFiles(), foreign); // the game's files went before the scene load
    Frame();                         // "loading" comes back
    EXPECT_EQ(World::ActiveSceneName(), "loading");
    EXPECT_EQ(DataFiles(), foreign); // until the start-up writes the defaults
    EXPECT_TRUE(std::filesystem::exists(dataDir_ / "cache" / "deep" / "file"));
    Frame();
    Frame();
    EXPECT_EQ(World::ActiveSceneName(), "game");
    EXPECT_EQ(PublicParams::level, 1);
    EXPECT_EQ(PublicParams::coins, 0);
    EXPECT_TRUE(PublicParams::vibration);
    EXPECT_EQ(PublicParams::instance->itemByeList, PublicParams::DefaultPriceList());
    EXPECT_EQ(LevelName(), "Level 01");
    // The start-up scene has now been loaded twice, yet only one PublicParams may exist.
    EXPECT_EQ(World::FindObjectsOfType<PublicParams>().size(), 1u);
    EXPECT_EQ(ReadSave()["coins"], 0);
    // The links went as links: what they pointed at is untouched.
    std::ifstream kept(outside / "keep");
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "keep");
    std::filesystem::remove_all(outside);
}

} // namespace
