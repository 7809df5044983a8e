#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// The real program, headless, on a data folder of its own.
class HeadlessGameTest : public ::testing::Test {
public:
    HeadlessGameTest()
        : dir_(fs::temp_directory_path() / ("sr-game-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(dir_ / "data");
    }
    ~HeadlessGameTest() override { fs::remove_all(dir_); }

    int Run(int frames, const std::string& extra = "") {
        std::string command = std::string("'") + SR_GAME_EXE + "' --headless --frames " +
                              std::to_string(frames) + " --data-dir '" + (dir_ / "data").string() +
                              "' --trace '" + (dir_ / "trace.jsonl").string() + "' " + extra + " 2>/dev/null";
        return std::system(command.c_str());
    }
    // Runs the program with these arguments; its exit code, and what it printed on stderr.
    std::pair<int, std::string> Exec(const std::string& arguments) {
        std::string command = std::string("'") + SR_GAME_EXE + "' " + arguments + " > /dev/null 2> '" +
                              (dir_ / "stderr.txt").string() + "'";
        int status = std::system(command.c_str());
        std::ifstream in(dir_ / "stderr.txt");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
    }
    std::string DataDir() const { return " --data-dir '" + (dir_ / "data").string() + "'"; }
    std::vector<nlohmann::json> Trace(const char* member) {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir_ / "trace.jsonl");
        for (std::string line; std::getline(in, line);)
            if (auto j = nlohmann::json::parse(line); j.contains(member))
                out.push_back(j);
        return out;
    }
    fs::path dir_;
};

TEST_F(HeadlessGameTest, TheTraceShowsTheStartUpEvents) {
    ASSERT_EQ(Run(10), 0);
    std::vector<nlohmann::json> events = Trace("event");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (nlohmann::json{{"event", "level_start"}, {"payload", {{"level_number", "1"}}}}));
    EXPECT_TRUE(fs::exists(dir_ / "data" / "save.json"));
    EXPECT_TRUE(fs::exists(dir_ / "data" / "events.log"));
    // The start-up writes the defaults once; the trace shows what was written.
    std::vector<nlohmann::json> saves = Trace("save");
    ASSERT_EQ(saves.size(), 1u);
    std::ifstream saved(dir_ / "data" / "save.json");
    EXPECT_EQ(saves[0]["save"], nlohmann::json::parse(saved));
}

// The watch list is read before the engine starts; fields a type has from its base can be watched all the
// same.
TEST_F(HeadlessGameTest, AWatchNamesFieldsOfABaseType) {
    ASSERT_EQ(Run(2, "--watch InterstitialAds.retryAttempt,BoxCollider.isTrigger"), 0);
    std::vector<nlohmann::json> frames = Trace("frame");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1]["InterstitialAds.retryAttempt"], 0);
    EXPECT_EQ(frames[1]["BoxCollider.isTrigger"], false);
}

TEST_F(HeadlessGameTest, ACorruptSaveFileIsReportedAndKeptAside) {
    std::ofstream(dir_ / "data" / "save.json") << R"({"level": 4, "coi)";
    ASSERT_EQ(Run(10), 0);
    bool reported = false;
    for (const auto& line : Trace("log"))
        reported |=
            line["log"] == "error" && line["text"].get<std::string>().find("save.json") != std::string::npos;
    EXPECT_TRUE(reported);
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir_ / "data"))
        aside += e.path().filename().string().rfind("save.json.bad-", 0) == 0;
    EXPECT_EQ(aside, 1);
    EXPECT_EQ(Trace("event").at(0)["payload"]["level_number"], "1");
}

// Three levels in a row through the real buttons alone, at the default 540x960 screen: play, hold to pull
// back, the win popup's button, then the skin window's leave button, since a skin is being earned after every
// win.
TEST_F(HeadlessGameTest, ThreeLevelsInARowThroughTheButtons) {
    // Each hold lasts well past the win: the hazards may cost a hit and a chase on the way.
    std::ofstream(dir_ / "input.txt") << R"(# play, hold, next, leave the skin window; three times
90 down 270 200
92 up
300 down 270 300
800 up
880 down 270 365
882 up
1000 down 270 302
1002 up
1100 down 270 200
1102 up
1310 down 270 300
1900 up
1980 down 270 365
1982 up
2100 down 270 302
2102 up
2200 down 270 200
2202 up
2410 down 270 300
2950 up
3000 down 270 365
3002 up
)";
    ASSERT_EQ(Run(3100, "--input '" + (dir_ / "input.txt").string() + "' --watch PublicParams.level"), 0);
    std::vector<int> levels;
    for (const auto& frame : Trace("frame"))
        if (levels.empty() || levels.back() != frame["PublicParams.level"])
            levels.push_back(frame["PublicParams.level"]);
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4}));
    std::vector<std::string> events;
    for (const auto& e : Trace("event"))
        events.push_back(e["event"].get<std::string>() + " " +
                         e["payload"]["level_number"].get<std::string>());
    EXPECT_EQ(events,
              (std::vector<std::string>{"level_start 1", "level_finish 1", "level_start 2", "level_finish 2",
                                        "level_start 3", "level_finish 3", "bonus_start 1"}));
}

// After level 3 the bonus level, through taps and drags only: win level 3, leave the skin window, PLAY, steer
// the hand around the posts and blocks and through the wall's gap to the finish, then the star popup's button
// and the skin window again before level 4. Each star pays a coin; the finish pays ten.
TEST_F(HeadlessGameTest, TheBonusLevelAfterLevelThreeIsPlayedToItsFinish) {
    std::ofstream(dir_ / "data" / "save.json") << R"({"level": 3, "coins": 18})";
    std::ofstream(dir_ / "input.txt") << R"(# level 3: play, hold, next, leave the skin window
90 down 270 200
92 up
300 down 270 300
840 up
880 down 270 365
882 up
1000 down 270 302
1002 up
# the bonus level: play, then one held drag (36 px a unit sideways)
1100 down 270 200
1102 up
1108 down 270 480
1109 move 285 480
1117 move 297 480
1125 move 309 480
1133 move 322 480
1141 move 346 480
1149 move 374 480
1157 move 387 480
1165 move 396 480
1221 move 363 480
1229 move 326 480
1237 move 290 480
1245 move 270 480
1373 move 264 480
1381 move 162 480
1429 move 225 480
1437 move 378 480
1525 move 362 480
1533 move 313 480
1541 move 273 480
1549 move 234 480
1557 move 194 480
1565 move 168 480
1573 move 200 480
1581 move 235 480
1589 move 275 480
1597 move 315 480
1605 move 354 480
1613 move 378 480
1637 move 372 480
1645 move 355 480
1653 move 337 480
1661 move 319 480
1669 move 302 480
1677 move 284 480
1685 move 270 480
1719 up
# the star popup's CONTINUE, then the skin window's leave button
1800 down 270 320
1802 up
1920 down 270 302
1922 up
)";
    ASSERT_EQ(
        Run(2000,
            "--input '" + (dir_ / "input.txt").string() +
                "' --watch PublicParams.level,PublicParams.coins,GameManager.countStar,HandBonus.isStart"),
        0);
    std::vector<std::string> events;
    for (const auto& e : Trace("event"))
        events.push_back(e["event"].get<std::string>() + " " +
                         e["payload"]["level_number"].get<std::string>());
    EXPECT_EQ(events, (std::vector<std::string>{"level_start 3", "level_finish 3", "bonus_start 1",
                                                "bonus_finish 1", "level_start 4"}));
    // During the run the balance rises by a coin a star; the finish adds ten and one star, and ends the run.
    std::vector<nlohmann::json> frames = Trace("frame");
    auto run = std::find_if(frames.begin(), frames.end(),
                            [](const auto& f) { return f["HandBonus.isStart"] == true; });
    ASSERT_NE(run, frames.end());
    int coins = (*run)["PublicParams.coins"];
    int stars = 0;
    int rises = 0;
    for (; run != frames.end() && (*run)["HandBonus.isStart"] == true; ++run) {
        rises += (*run)["GameManager.countStar"] != stars;
        stars = (*run)["GameManager.countStar"];
        EXPECT_EQ((*run)["PublicParams.coins"], coins + stars) << "frame " << (*run)["frame"];
    }
    ASSERT_NE(run, frames.end());
    EXPECT_EQ((*run)["GameManager.countStar"], stars + 1);
    EXPECT_EQ((*run)["PublicParams.coins"], coins + stars + 10);
    EXPECT_GE(stars, 30); // the steered line collects most of the field's stars
    EXPECT_GE(rises, 25);
    EXPECT_EQ(frames.back()["PublicParams.coins"], coins + stars + 10);
    EXPECT_EQ(frames.back()["PublicParams.level"], 4);
}

// Level 1's doll watches from 2.25 s to 4.5 s, from 6.75 s to 9 s and so on. The hand catches the child at
// frame 273 and is shielded for 2 s; it is in her sight on its way back until well after her second watching
// phase begins.
class DollRunTest : public HeadlessGameTest {
public:
    std::vector<nlohmann::json> Play(const std::string& script) {
        std::ofstream(dir_ / "data" / "save.json") << R"({"level": 1, "coins": 20})";
        std::ofstream(dir_ / "input.txt") << script;
        EXPECT_EQ(
            Run(1000,
                "--input '" + (dir_ / "input.txt").string() +
                    "' --watch Hand.state,Hand.curSpeed,SquidGirl.enabled,SquidGirl.fire,Child.isAttach,"
                    "PublicParams.coins"),
            0);
        return Trace("frame");
    }
    static int FirstStop(const std::vector<nlohmann::json>& frames) {
        for (const auto& f : frames)
            if (f["Hand.state"] == "stop")
                return f["frame"];
        return -1;
    }
};

TEST_F(DollRunTest, HoldingThroughHerWatchingGetsTheCarryingHandShot) {
    std::vector<nlohmann::json> frames = Play("90 down 270 200\n92 up\n300 down 270 300\n");
    int hit = FirstStop(frames);
    ASSERT_GT(hit, 405);
    const nlohmann::json& before = frames[size_t(hit - 2)];
    const nlohmann::json& at = frames[size_t(hit - 1)];
    EXPECT_TRUE(before["Child.isAttach"]);
    EXPECT_TRUE(before["SquidGirl.enabled"]);
    EXPECT_FALSE(at["Child.isAttach"]);
    EXPECT_EQ(at["PublicParams.coins"], before["PublicParams.coins"].get<int>() - 5);
    // She saw it moving 0.3 s before the shot landed.
    EXPECT_TRUE(frames[size_t(hit - 19)]["SquidGirl.fire"]);
    EXPECT_FALSE(frames[size_t(hit - 21)]["SquidGirl.fire"]);
    bool chased = false;
    for (size_t i = size_t(hit); i < frames.size() && i < size_t(hit + 120); ++i)
        chased |= frames[i]["Hand.state"] == "prevCatching";
    EXPECT_TRUE(chased);
}

TEST_F(DollRunTest, ReleasingBeforeSheTestsPassesHerUnharmed) {
    // Let go at frame 340, long before she tests at frame 411; pull again once she has turned away at 540.
    std::vector<nlohmann::json> frames =
        Play("90 down 270 200\n92 up\n300 down 270 300\n340 up\n545 down 270 300\n");
    int watchedCarrying = 0;
    for (const auto& f : frames) {
        int frame = f["frame"];
        if (frame < 280 || frame > 545 || !f["SquidGirl.enabled"])
            continue;
        ++watchedCarrying;
        EXPECT_TRUE(f["Child.isAttach"]) << "frame " << frame;
        EXPECT_EQ(f["Hand.curSpeed"], 0.0) << "frame " << frame;
        EXPECT_FALSE(f["SquidGirl.fire"]) << "frame " << frame;
    }
    EXPECT_GT(watchedCarrying, 100);
    EXPECT_GT(FirstStop(frames), 545);
}

// A run that cannot have the scene it needs fails, saying which and why, instead of playing an empty world.
TEST_F(HeadlessGameTest, ASceneThatCannotLoadFailsTheRun) {
    fs::copy(SR_CONTENT_DIR, dir_ / "content", fs::copy_options::recursive);
    std::ofstream(dir_ / "content" / "scenes" / "game.json")
        << R"({"nodes": [{"components": [{"type": "Nope"}]}]})";
    auto [code, printed] =
        Exec("--headless --frames 60 --content '" + (dir_ / "content").string() + "'" + DataDir());
    EXPECT_EQ(code, 1);
    EXPECT_NE(printed.find("scenes/game.json:/nodes/0/components/0/type: unknown component type \"Nope\""),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("the scene \"game\" cannot be loaded"), std::string::npos) << printed;
}

TEST_F(HeadlessGameTest, ATraceThatCannotBeWrittenFailsTheRun) {
    fs::create_directories(dir_ / "folder");
    struct Case {
        std::string trace;
        int code;
        std::string message;
    };
    const Case cases[] = {
        {"/dev/full", 1, "--trace: cannot write /dev/full (No space left on device)"},
        {(dir_ / "folder").string(), 2, "(Is a directory)"},
        {(dir_ / "missing" / "trace.jsonl").string(), 2, "(No such file or directory)"},
    };
    for (const Case& c : cases) {
        auto [code, printed] = Exec("--headless --frames 5 --trace '" + c.trace + "'" + DataDir());
        EXPECT_EQ(code, c.code) << c.trace;
        EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
    }
}

// Every bad option is a usage error: exit code 2 and one short line naming the option.
TEST_F(HeadlessGameTest, BadOptionsAreShortUsageErrors) {
    const std::string digits(300, '9');
    const std::pair<std::string, std::string> cases[] = {
        {"--frames 1e300", "--frames: expected a whole number of frames, got \"1e300\""},
        {"--frames " + digits, "--frames: expected a whole number of frames"},
        {"--frames -5", "--frames: expected 0 or more frames"},
        {"--frames 5 --dt 1e300", "--dt: expected a frame time in seconds"},
        {"--frames 5 --dt 0", "--dt: expected a frame time above 0 seconds"},
        {"--frames 5 --seed -1", "--seed: expected a whole number from 0 to 18446744073709551615"},
        {"--frames 5 --seed " + digits, "--seed: expected a whole number"},
        {"--frames 5 --colour red", "not expected: red --colour"},
        {"--frames 5 --input '" + (dir_ / "none.txt").string() + "'", "--input"},
    };
    for (const auto& [arguments, message] : cases) {
        auto [code, printed] = Exec("--headless " + arguments + DataDir());
        EXPECT_EQ(code, 2) << arguments.substr(0, 40);
        EXPECT_NE(printed.find(message), std::string::npos) << printed;
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        EXPECT_LT(printed.size(), 200u) << printed;
    }
}

} // namespace
