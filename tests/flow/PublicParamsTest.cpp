/*
 * Takes the game's stored state through start-up, coin changes and level advances, and compares
 * PublicParams in memory with the JSON on disk after each step. A test usually writes a save file,
 * calls Boot, acts through GlobalEvents or PublicParams, and reads the file back with ReadSave.
 * The save has to be written before Boot, since that is when the stored values are taken in. Most
 * of the state sits in static fields shared by all rows of a table, so each row sets its own
 * starting value or starts from its own file.
 */
#include "flow/PublicParams.h"

#include "flow/FlowFixture.h"
#include "flow/GlobalEvents.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

using namespace platform;

namespace {

class PublicParamsTest : public testing_support::FlowFixture {
public:
    // Files beside the save file that hold a set-aside copy.
    std::vector<std::string> AsideFiles() {
        std::vector<std::string> out;
        // rfind with a start position of 0 can match only at the very beginning, so this is a
        // prefix test: "save.json.bad-1" is taken, "old-save.json.bad-1" is not.
        for (const std::string& name : DataFiles())
            if (name.rfind("save.json.bad-", 0) == 0)
                out.push_back(name);
        return out;
    }
    std::string ReadData(const std::string& name) {
        // Binary mode keeps line ends as stored; the result is compared byte for byte with what
        // was written.
        std::ifstream in(dataDir_ / name, std::ios::binary);
        std::stringstream text;
        // For an empty file this sets the stream's fail bit, but str() still returns "", which is
        // what the "empty file" row compares with.
        text << in.rdbuf();
        return text.str();
    }
};

// Written out by hand instead of calling DefaultPriceList, so a changed default makes the start-up
// rows fail.
const std::vector<int> kDefaultPrices = {0,   0,   50,      100,     100,     100,     100,    100,
                                         100, 100, 1000001, 1000001, 1000001, 1000001, 1000001};

// Keys are judged one by one: with coins "many" and level 4, coins falls back to 0 while level
// stays 4. A text that does not parse, or is not an object, gives all defaults. A missing key is
// filled in silently, while an unusable value logs an error and leaves a copy of the old file.
TEST_F(PublicParamsTest, StartUpLoadsTheStoreAndFillsWhatIsMissing) {
    struct Case {
        const char* name;
        const char* saved; // nullptr: no file
        bool vibration, music;
        int level, coins, item;
        std::vector<int> prices;
        float skinProgress;
        int cursor;
        const char* error; // text of the expected error line, or nullptr
        // True in exactly the rows that expect an error line.
        bool keptAside;
    };
    // A level out of range moves to the nearer end (0 gives 1, 2147483647 gives 100), whereas
    // coins beyond 32 bits fall back to the default 0. The row with every other key stored has
    // nothing missing to fill in, so there the corrected level alone must cause the file to be
    // rewritten.
    std::vector<Case> cases = {
        {"first start", nullptr, true, false, 1, 0, 0, kDefaultPrices, 0, 0, nullptr, false},
        {"some keys", R"({"level": 7, "coins": 33, "vibration": false, "skinProgress": 0.4})", false, false,
         7, 33, 0, kDefaultPrices, 0.4f, 0, nullptr, false},
        {"every key",
         R"({"vibration": false, "music": true, "level": 12, "coins": 5, "item": 3,
            "itemByeList": [0, 0, 0, 0], "skinProgress": 0.6, "curSkinProgress": 4})",
         false,
         true,
         12,
         5,
         3,
         {0, 0, 0, 0},
         0.6f,
         4,
         nullptr,
         false},
        {"another list length",
         R"({"itemByeList": [0, 7, 1000001]})",
         true,
         false,
         1,
         0,
         0,
         {0, 7, 1000001},
         0,
         0,
         nullptr,
         false},
        {"wrong-typed key", R"({"coins": "many", "level": 4})", true, false, 4, 0, 0, kDefaultPrices, 0, 0,
         "key \"coins\": expected an integer", true},
        {"list of strings", R"({"itemByeList": ["a"], "coins": 9})", true, false, 1, 9, 0, kDefaultPrices, 0,
         0, "key \"itemByeList\": expected a list of integers", true},
        {"coins beyond 32 bits", R"({"coins": 99999999999})", true, false, 1, 0, 0, kDefaultPrices, 0, 0,
         "key \"coins\": expected an integer within 32 bits", true},
        {"level 0", R"({"level": 0})", true, false, 1, 0, 0, kDefaultPrices, 0, 0,
         "key \"level\": expected a level number from 1 to 100, found 0; 1 applies", true},
        {"a level past the last, every other key stored",
         R"({"vibration": true, "music": false, "level": 2147483647, "coins": 7, "item": 0,
            "itemByeList": [0, 0, 0, 0], "skinProgress": 0, "curSkinProgress": 0})",
         true,
         false,
         100,
         7,
         0,
         {0, 0, 0, 0},
         0,
         0,
         "key \"level\": expected a level number from 1 to 100, found 2147483647; 100 applies",
         true},
        {"corrupt file", R"({"level": 5, "coi)", true, false, 1, 0, 0, kDefaultPrices, 0, 0,
         "is not valid JSON", true},
        {"empty file", "", true, false, 1, 0, 0, kDefaultPrices, 0, 0, "is not valid JSON", true},
        {"not an object", "[1, 2]", true, false, 1, 0, 0, kDefaultPrices, 0, 0, "does not hold a JSON object",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without an empty directory, the copy set aside by an earlier row would be counted in
        // this one.
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        // Tests the pointer, not the text: the "empty file" row still writes a file of zero bytes.
        if (c.saved)
            WriteSave(c.saved);
        // Has to exist before Boot, because the error lines are written while the save is loaded.
        LogCapture log;
        Boot();
        EXPECT_EQ(PublicParams::vibration, c.vibration);
        EXPECT_EQ(PublicParams::music, c.music);
        EXPECT_EQ(PublicParams::level, c.level);
        EXPECT_EQ(PublicParams::coins, c.coins);
        EXPECT_EQ(PublicParams::item, c.item);
        EXPECT_EQ(PublicParams::instance->itemByeList, c.prices);
        EXPECT_FLOAT_EQ(PublicParams::skinProgress, c.skinProgress);
        EXPECT_EQ(PublicParams::curSkinProgress, c.cursor);
        EXPECT_EQ(Services::Get().haptics.Enabled(), c.vibration);

        nlohmann::json saved = ReadSave();
        ASSERT_TRUE(saved.is_object());
        // The eight keys of the "every key" row: whatever the file lacked has been added, and
        // nothing else.
        EXPECT_EQ(saved.size(), 8u);
        EXPECT_EQ(saved["vibration"], c.vibration);
        EXPECT_EQ(saved["level"], c.level);
        EXPECT_EQ(saved["coins"], c.coins);
        EXPECT_EQ(saved["itemByeList"].get<std::vector<int>>(), c.prices);
        if (c.error) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
            EXPECT_TRUE(log.Contains(LogLevel::Error, (dataDir_ / "save.json").string()));
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        }
        // What could not be used is kept, byte for byte, under a new name.
        std::vector<std::string> aside = AsideFiles();
        // Must stop the test on a mismatch, as front() below is undefined on an empty list.
        ASSERT_EQ(aside.size(), c.keptAside ? 1u : 0u);
        if (c.keptAside) {
            EXPECT_EQ(ReadData(aside.front()), c.saved);
        }
        // The defaults were written: the next start finds a good file and sets nothing more aside.
        SaveStore next(dataDir_);
        LogCapture again;
        next.Load();
        EXPECT_EQ(next.GetInt("level"), c.level);
        EXPECT_EQ(next.GetInt("coins"), c.coins);
        EXPECT_EQ(next.GetIntList("itemByeList"), c.prices);
        EXPECT_EQ(again.Count(LogLevel::Error), 0u);
        EXPECT_EQ(AsideFiles().size(), aside.size());
    }
}

TEST_F(PublicParamsTest, AStoredKeyIsLoadedUnchangedAndOnlyMissingKeysAreWritten) {
    WriteSave(R"({"music": true, "coins": 12, "other": "kept"})");
    Boot();
    nlohmann::json saved = ReadSave();
    EXPECT_EQ(saved["music"], true);
    EXPECT_EQ(saved["coins"], 12);
    EXPECT_EQ(saved["level"], 1);
    EXPECT_EQ(saved["other"], "kept"); // keys of other versions are not lost
}

TEST_F(PublicParamsTest, CoinOperations) {
    struct Case {
        const char* name;
        int before;
        std::function<void()> act;
        int after;
        const char* logged; // the decrease writes its count
    };
    std::vector<Case> cases = {
        {"decrease below zero", 20, [] { GlobalEvents::DecreaseCoins(30); }, 0, "30"},
        {"decrease", 50, [] { GlobalEvents::DecreaseCoins(5); }, 45, "5"},
        {"increase by zero", 17, [] { GlobalEvents::IncreaseCoins(0); }, 17, nullptr},
        {"increase", 17, [] { GlobalEvents::IncreaseCoins(3); }, 20, nullptr},
        {"increase past the largest balance", INT_MAX - 2, [] { GlobalEvents::IncreaseCoins(1000); }, INT_MAX,
         nullptr},
        {"increase at the largest balance", INT_MAX, [] { GlobalEvents::IncreaseCoins(INT_MAX); }, INT_MAX,
         nullptr},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PublicParams::coins = c.before;
        int raised = 0;
        // The lambda holds a reference to this row's counter, so it has to be removed before the
        // row ends; otherwise the next row would write to a variable that no longer exists.
        GlobalEvents::OnCoinsChanged.AddListener(Manager(), [&] { ++raised; });
        LogCapture log;
        c.act();
        GlobalEvents::OnCoinsChanged.RemoveListener(Manager());
        EXPECT_EQ(PublicParams::coins, c.after);
        // One call raises the event exactly once, even when the balance stays the same, as in an
        // increase by zero.
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(ReadSave()["coins"], c.after);
        if (c.logged) {
            ASSERT_EQ(log.Entries().size(), 1u);
            // The logged number is the amount asked for, not the amount taken: from 20 coins,
            // DecreaseCoins(30) removes 20 and logs "30".
            EXPECT_EQ(log.Entries().front().text, c.logged);
        }
    }
}

// Nothing calls RemoveListener here: the end of the owner node alone must silence the listener,
// which would otherwise raise the count to 1.
TEST_F(PublicParamsTest, AListenerWhoseOwnerIsGoneIsNotCalled) {
    Boot();
    Node* owner = World::CreateNode("counter");
    int raised = 0;
    GlobalEvents::OnCoinsChanged.AddListener(*owner, [&] { ++raised; });
    World::Destroy(*owner);
    Frame();
    GlobalEvents::IncreaseCoins(1);
    EXPECT_EQ(raised, 0);
}

TEST_F(PublicParamsTest, AddLevelStopsAtOneHundredAndGoesOnWithinTheLastLevels) {
    struct Case {
        int before, after;
    };
    // From 100 the next level is 98, not 101, and a number beyond the range, such as 250, comes
    // back to 98 too.
    std::vector<Case> cases = {{1, 2}, {25, 26}, {99, 100}, {100, 98}, {250, 98}};
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // Set in memory because a stored 250 would already be brought down to 100 while loading.
        PublicParams::level = c.before;
        PublicParams::instance->AddLevel();
        EXPECT_EQ(PublicParams::level, c.after);
        EXPECT_EQ(ReadSave()["level"], c.after);
    }
}

// The shop indexes the pictures by skin number: the start-up scene gives one per entry of the price list.
TEST_F(PublicParamsTest, EverySkinHasItsPicture) {
    Boot();
    const std::vector<AssetRef<Sprite>>& pictures = PublicParams::instance->itemImage;
    ASSERT_EQ(pictures.size(), PublicParams::DefaultPriceList().size());
    std::set<std::string> paths;
    for (const auto& ref : pictures) {
        const std::shared_ptr<const Sprite>& picture = ref.Get();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Shape(), SpriteShape::Texture);
        // The set keeps equal paths once, so its size matches the list only if no two skins share
        // a file.
        paths.insert(picture->AssetPath());
    }
    EXPECT_EQ(paths.size(), pictures.size()); // each skin its own
}

} // namespace
