/*
 * Drives the game manager through a booted game and checks which level is shown, what is saved,
 * which analytics events go out and which windows open. Most tests write a save or set
 * PublicParams directly, call one manager method, then compare the live state with the save file
 * and the recorded events. Boot's own events land in the same list, so tests clear it just before
 * the call they examine. Tests that wait for the menu step simulated time.
 */
#include "flow/FlowFixture.h"
#include "flow/GlobalEvents.h"
#include "flow/PublicParams.h"
#include "platform/scene/Node.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

using namespace platform;

namespace {

class GameManagerTest : public testing_support::FlowFixture {
public:
    // `more` is pasted in as raw JSON after the level, so it must begin with a comma: BootAt(5,
    // R"(, "coins": 40)") writes {"level": 5, "coins": 40}.
    void BootAt(int level, const std::string& more = "") {
        WriteSave(R"({"level": )" + std::to_string(level) + more + "}");
        Boot();
    }
    static std::string Payload(int n) { return R"({"level_number":")" + std::to_string(n) + R"("})"; }
    // Takes an index from 0 but the names count from 1, so index 4 gives "Level 05".
    static std::string Template(int index) {
        char name[32];
        std::snprintf(name, sizeof name, "Level %02d", index + 1);
        return name;
    }
    void SetPrices(std::vector<int> prices) { PublicParams::instance->itemByeList = std::move(prices); }
};

TEST_F(GameManagerTest, LevelNumbersBelow26CycleThroughTheTemplates) {
    struct Case {
        int level, templateIndex;
    };
    // The index is (level - 1) % 20: level 20 gives 19, level 21 wraps to 0 and level 25 gives 4.
    for (Case c : std::vector<Case>{{1, 0}, {2, 1}, {20, 19}, {21, 0}, {25, 4}}) {
        SCOPED_TRACE(c.level);
        events.clear();
        BootAt(c.level);
        EXPECT_EQ(LevelName(), Template(c.templateIndex));
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.front(), Event("level_start", Payload(c.level)));
    }
}

TEST_F(GameManagerTest, From26OnEveryCreationDrawsAmongTheLaterTemplates) {
    BootAt(26);
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        events.clear();
        Manager().Restart(false);
        seen.insert(LevelName());
        EXPECT_EQ(events.back(), Event("level_start", Payload(26)));
    }
    for (int first = 0; first < 5; ++first)
        EXPECT_EQ(seen.count(Template(first)), 0u);
    EXPECT_GT(seen.size(), 5u); // a new draw each time, not one fixed pick
    // The two-digit padding makes string order the same as number order, so this range means
    // "Level 06" to "Level 20".
    for (const std::string& name : seen)
        EXPECT_TRUE(name >= Template(5) && name <= Template(19)) << name;
}

TEST_F(GameManagerTest, EveryLevelNumberLeadsToOneValidLevel) {
    Boot();
    for (int level = 1; level <= 100; ++level) {
        PublicParams::level = level;
        Manager().Restart(false);
        Frame();
        ASSERT_EQ(LevelName().rfind("Level ", 0), 0u) << level;
        ASSERT_EQ(LevelClones(), 1) << level;
    }
}

TEST_F(GameManagerTest, NextLevelPutsABonusLevelAfterEveryThirdLevel) {
    struct Case {
        int from;
        const char* shown;
        Event event;
        int saved;
    };
    // The expected bonus number is the finished level divided by 3, and the template shown is that
    // number % 3 + 1: after level 6 it is bonus 2 on "Bonus 3", after 99 it is bonus 33 on "Bonus
    // 1". The saved level has already moved on by one, even while the bonus is played.
    std::vector<Case> cases = {
        {1, "Level 02", {"level_start", Payload(2)}, 2}, {2, "Level 03", {"level_start", Payload(3)}, 3},
        {3, "Bonus 2", {"bonus_start", Payload(1)}, 4},  {6, "Bonus 3", {"bonus_start", Payload(2)}, 7},
        {9, "Bonus 1", {"bonus_start", Payload(3)}, 10}, {99, "Bonus 1", {"bonus_start", Payload(33)}, 100},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        PublicParams::level = c.from;
        events.clear();
        Manager().NextLevel();
        Frame();
        EXPECT_EQ(LevelName(), c.shown);
        EXPECT_EQ(LevelClones(), 1);
        EXPECT_EQ(events, std::vector<Event>{c.event});
        EXPECT_EQ(ReadSave()["level"], c.saved);
        EXPECT_EQ(Manager().countStar, 0);
    }
}

TEST_F(GameManagerTest, AStartDuringABonusLevelOpensTheNextNormalLevel) {
    BootAt(3);
    Manager().NextLevel();
    Frame();
    ASSERT_EQ(LevelName(), "Bonus 2");
    // The save written on entering the bonus already holds level 4, so a restart goes there and
    // the bonus is not resumed.
    Boot();
    EXPECT_EQ(PublicParams::level, 4);
    EXPECT_EQ(LevelName(), "Level 04");
}

TEST_F(GameManagerTest, RestartGivesTheCoinsOfTheLevelsStartBackUnlessGoingOn) {
    struct Case {
        bool isNext;
        int coins;
    };
    for (Case c : std::vector<Case>{{false, 40}, {true, 38}}) {
        SCOPED_TRACE(c.isNext);
        BootAt(5, R"(, "coins": 40)");
        for (int i = 0; i < 3; ++i)
            Manager().AddStar(1);
        // 40 coins at the start, plus 3 stars, minus 5 leaves 38. Restart(false) goes back to 40,
        // while Restart(true) keeps 38 and makes it the new startStar.
        GlobalEvents::DecreaseCoins(5); // a hit's penalty
        ASSERT_EQ(PublicParams::coins, 38);
        int raised = 0;
        GlobalEvents::OnCoinsChanged.AddListener(Ui(), [&] { ++raised; });
        events.clear();
        Manager().Restart(c.isNext);
        // The listener holds a reference to this pass's `raised`, so it must be gone before that
        // variable is.
        GlobalEvents::OnCoinsChanged.RemoveListener(Ui());
        EXPECT_EQ(PublicParams::coins, c.coins);
        EXPECT_EQ(ReadSave()["coins"], c.coins);
        EXPECT_EQ(raised, c.isNext ? 0 : 1);
        EXPECT_EQ(events, (std::vector<Event>{{"level_start", Payload(5)}}));
        EXPECT_EQ(Manager().startStar, c.coins);
        EXPECT_EQ(Manager().countStar, 3); // a restart keeps the run's stars
    }
}

TEST_F(GameManagerTest, RestartOnwardsShowsTheSkinWindowOrTheMenu) {
    struct Case {
        const char* name;
        std::vector<int> prices;
        bool skinWindow;
    };
    std::vector<Case> cases = {
        {"a skin to earn", {0, 0, 50}, true},
        {"every skin owned", {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot();
        // Lets the menu's delayed appearance after Boot run out; left pending, it could show the
        // buttons during the checks below.
        Simulate(1.0f); // the first menu hand-over is over
        Ui().HideMenuUi();
        Simulate(0.2f);
        SetPrices(c.prices);
        Manager().Restart(true);
        EXPECT_EQ(Active(Ui().SkinPopup), c.skinWindow);
        // The looks at 0.45 s and 0.55 s lie on either side of the half-second delay. With the
        // skin window open, the menu must still be hidden at the second one.
        Simulate(0.45f);
        EXPECT_FALSE(Active(Ui().SettingsBtn));
        Simulate(0.1f);
        EXPECT_EQ(Active(Ui().SettingsBtn), !c.skinWindow);
        EXPECT_EQ(Active(Ui().Informer), !c.skinWindow);
    }
}

TEST_F(GameManagerTest, TheMenuFollowsTheFirstLevelHalfASecondLater) {
    Boot();
    Simulate(0.45f);
    EXPECT_FALSE(Active(Ui().SettingsBtn));
    Simulate(0.1f);
    EXPECT_TRUE(Active(Ui().SettingsBtn));
    EXPECT_TRUE(Active(Ui().GameProgress));
    EXPECT_FALSE(Active(Ui().Progress));
}

TEST_F(GameManagerTest, SkinCursor) {
    struct Case {
        const char* name;
        std::vector<int> prices;
        int cursorBefore;
        int index;
        int cursorAfter;
    };
    // An index of -1 means no skin is left to earn. The search starts at the cursor and stops at
    // the first price above 0. Finding none, it leaves the cursor at the list's size, 15, or at -1
    // if it started from 0. A cursor outside the list, such as 7 or -5, is left as it was.
    std::vector<Case> cases = {
        {"default list starts at the first paid skin", PublicParams::DefaultPriceList(), 0, 2, 2},
        {"an owned skin at the cursor is passed", {0, 0, 0, 0, 100}, 2, 4, 4},
        {"every price 0, cursor not chosen", std::vector<int>(15, 0), 0, -1, -1},
        {"every price 0, cursor chosen", std::vector<int>(15, 0), 3, -1, 15},
        {"cursor past the end", {0, 0, 50}, 7, -1, 7},
        {"cursor from a bad save", {0, 0, 50}, -5, -1, -5},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPrices(c.prices);
        PublicParams::curSkinProgress = c.cursorBefore;
        EXPECT_EQ(Manager().GetNextSkinIndex(), c.index);
        EXPECT_EQ(PublicParams::curSkinProgress, c.cursorAfter);
        // Only a moved cursor is looked up in the save; the other rows say nothing about what is
        // stored.
        if (c.cursorAfter != c.cursorBefore) {
            EXPECT_EQ(ReadSave()["curSkinProgress"], c.cursorAfter);
        }
    }
}

TEST_F(GameManagerTest, GrantingASkinSelectsItAndMovesTheCursorOn) {
    Boot();
    // The first grant takes index 2, sets its price to 0 and moves the cursor past the free skin 3
    // to 4. The second takes 4 and leaves the cursor at 5, the list's size, so the third finds
    // nothing.
    SetPrices({0, 0, 50, 0, 100});
    PublicParams::skinProgress = 0.8f;
    Manager().GetNextSkin();
    EXPECT_EQ(PublicParams::item, 2);
    EXPECT_EQ(PublicParams::instance->itemByeList, (std::vector<int>{0, 0, 0, 0, 100}));
    EXPECT_EQ(PublicParams::skinProgress, 0.0f);
    EXPECT_EQ(PublicParams::curSkinProgress, 4);
    nlohmann::json saved = ReadSave();
    EXPECT_EQ(saved["item"], 2);
    EXPECT_EQ(saved["itemByeList"][2], 0);
    EXPECT_EQ(saved["curSkinProgress"], 4);

    Manager().GetNextSkin();
    Manager().GetNextSkin(); // none left: nothing happens
    EXPECT_EQ(PublicParams::item, 4);
    EXPECT_EQ(PublicParams::curSkinProgress, 5);
}

TEST_F(GameManagerTest, StarsAndTheBonusEnd) {
    BootAt(7, R"(, "coins": 3)");
    Manager().AddStar(10); // the bonus finish: ten coins, one star
    Manager().AddStar(1);
    // countStar goes up by one per call whatever the amount, while coins add the amounts: 3 + 10 +
    // 1 = 14.
    EXPECT_EQ(Manager().countStar, 2);
    EXPECT_EQ(PublicParams::coins, 14);
    EXPECT_EQ(ReadSave()["coins"], 14);
    events.clear();
    Manager().EndBonusLevel();
    // The bonus number comes from the level already moved on to: 7 / 3 rounds down to 2, the bonus
    // that follows level 6.
    EXPECT_EQ(events, (std::vector<Event>{{"bonus_finish", Payload(2)}}));
    EXPECT_TRUE(Active(Ui().StarPopup));
}

TEST_F(GameManagerTest, OnlyBonusLevelsReportsBothStarts) {
    BootAt(4);
    Manager().onlyBonusLevels = true;
    events.clear();
    Manager().Restart(false);
    Frame();
    EXPECT_EQ(LevelName(), "Bonus 2");
    EXPECT_EQ(LevelClones(), 1);
    // The order matters here: the bonus start comes first, numbered 4 / 3 = 1, then the normal
    // start with the level itself.
    EXPECT_EQ(events, (std::vector<Event>{{"bonus_start", Payload(1)}, {"level_start", Payload(4)}}));
}

TEST_F(GameManagerTest, EverySentEventIsInTheEventLog) {
    BootAt(2);
    Manager().NextLevel();
    Manager().NextLevel(); // 4: a bonus level
    std::ifstream in(dataDir_ / "events.log");
    std::vector<std::string> names;
    // The log holds one JSON object per line, with the payload as a nested object rather than the
    // string that listeners receive.
    for (std::string line; std::getline(in, line);) {
        nlohmann::json e = nlohmann::json::parse(line);
        names.push_back(e["event"].get<std::string>() + " " +
                        e["payload"]["level_number"].get<std::string>());
        EXPECT_TRUE(e["time"].is_string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"level_start 2", "level_start 3", "bonus_start 1"}));
}

} // namespace
