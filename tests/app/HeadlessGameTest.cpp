#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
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

// Skins through the real program and taps alone (coins from the developer key M): the shop sells skin 3 and
// the child in the level wears it; the skin window after the win grants skin 2 for the rewarded test ad, with
// its coins, and continue leads on to the menu.
TEST_F(HeadlessGameTest, ASkinBoughtInTheShopAndOneTakenInTheSkinWindow) {
    std::ofstream(dir_ / "input.txt") << R"(40 key m
# the menu's shop button, the tile of skin 3 (100 coins), the shop's close button
60 down 45 605
62 up
110 down 435 685
112 up
150 down 474 788
152 up
# play, hold back to the win, the win popup's NEXT
240 down 270 200
242 up
450 down 270 300
950 up
1050 down 270 235
1052 up
# the skin window: OPEN NOW, the rewarded ad to its end and its close control, then continue
1200 down 270 290
1202 up
1830 down 485 905
1832 up
1900 down 270 200
1902 up
)";
    ASSERT_EQ(
        Run(2000, "--input '" + (dir_ / "input.txt").string() +
                      "' --watch "
                      "PublicParams.item,PublicParams.coins,PublicParams.skinProgress,PublicParams.level"),
        0);
    auto at = [&](int frame) {
        for (const auto& f : Trace("frame"))
            if (f["frame"] == frame)
                return f;
        return nlohmann::json();
    };
    const int coins = at(100)["PublicParams.coins"];
    EXPECT_EQ(at(140)["PublicParams.item"], 3);
    EXPECT_EQ(at(140)["PublicParams.coins"], coins - 100);
    std::vector<std::string> lines;
    for (const auto& e : Trace("log"))
        if (e["text"].get<std::string>().rfind("Child: dressed", 0) == 0)
            lines.push_back(e["text"]);
    for (const auto& e : Trace("event"))
        lines.push_back(e["event"]);
    auto has = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
    EXPECT_GE(has("Child: dressed in skin 3 (meshes/skins/skin_03)"), 1);
    EXPECT_EQ(has("Press buy skin"), 1);
    EXPECT_EQ(has("Rewarded ad complete"), 1);
    EXPECT_EQ(has("Child: dressed in skin 2 (meshes/skins/skin_02)"), 1);
    EXPECT_FLOAT_EQ(at(1199)["PublicParams.skinProgress"].get<float>(), 0.2f) << "the window's first visit";
    EXPECT_EQ(at(1850)["PublicParams.item"], 2);
    EXPECT_GE(at(1850)["PublicParams.coins"].get<int>(), at(1199)["PublicParams.coins"].get<int>() + 100);
    EXPECT_EQ(at(2000)["PublicParams.level"], 2);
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
880 down 270 235
882 up
1030 down 270 200
1032 up
1100 down 270 200
1102 up
1310 down 270 300
1900 up
1980 down 270 235
1982 up
2130 down 270 200
2132 up
2200 down 270 200
2202 up
2410 down 270 300
2950 up
3000 down 270 235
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
880 down 270 235
882 up
1010 down 270 200
1012 up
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
1920 down 270 200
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

// The doll level (played as level 1 in a copy of the content) has her watch from 2.25 s to 4.5 s, from 6.75 s
// to 9 s and so on. The hand catches the child at frame 273 and is shielded for 2 s; it is in her sight on
// its way back until well after her second watching phase begins.
class DollRunTest : public HeadlessGameTest {
public:
    std::vector<nlohmann::json> Play(const std::string& script) {
        fs::copy(SR_CONTENT_DIR, dir_ / "content", fs::copy_options::recursive);
        fs::copy_file(fs::path(SR_TEST_DATA_DIR) / "levels" / "doll_level.json",
                      dir_ / "content" / "templates" / "levels" / "level_01.json",
                      fs::copy_options::overwrite_existing);
        std::ofstream(dir_ / "data" / "save.json") << R"({"level": 1, "coins": 20})";
        std::ofstream(dir_ / "input.txt") << script;
        EXPECT_EQ(
            Run(1000,
                "--content '" + (dir_ / "content").string() + "' --input '" + (dir_ / "input.txt").string() +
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

// --stats: a line a frame whose phases add up to the frame, and the summary at exit.
TEST_F(HeadlessGameTest, StatsTimeEveryFrameByPhase) {
    std::string stats = (dir_ / "stats.csv").string();
    std::string command = std::string("'") + SR_GAME_EXE + "' --headless --frames 40 --stats '" + stats +
                          "'" + DataDir() + " > '" + (dir_ / "stdout.txt").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(stats);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "index,frame_ms,logic_ms,physics_ms,ui_ms,render_ms,gpu_wait_ms");
    int frames = 0;
    double physics = 0;
    while (std::getline(in, line)) {
        std::vector<double> v;
        std::stringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');)
            v.push_back(std::stod(cell));
        ASSERT_EQ(v.size(), 7u) << line;
        EXPECT_EQ(v[0], ++frames);
        double phases = v[2] + v[3] + v[4] + v[5] + v[6];
        EXPECT_NEAR(phases, v[1], 0.01) << line;
        EXPECT_EQ(v[6], 0.0) << "nothing waits for a GPU headless: " << line;
        physics += v[3];
    }
    EXPECT_EQ(frames, 40);
    EXPECT_GT(physics, 0.0) << "40 frames hold physics steps";
    std::ifstream out(dir_ / "stdout.txt");
    std::string printed((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(printed.find("frame times over 40 frames, ms: median / 99th percentile / worst"),
              std::string::npos)
        << printed;
    for (const char* column : {"frame", "logic", "physics", "ui", "render", "gpu_wait"})
        EXPECT_NE(printed.find(std::string("  ") + column + " "), std::string::npos) << column;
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
        {"--frames 5 --levels 0-3", "--levels: expected A-B or A"},
        {"--frames 5 --levels 5-2", "--levels: expected A-B or A"},
        {"--frames 5 --levels 2-x", "--levels: expected A-B or A"},
        {"--frames 5 --autoplay=fly", "--autoplay: expected nothing, bot or hold, got \"fly\""},
        {"--autoplay --levels 1-1 --input '" + (dir_ / "input.txt").string() + "'",
         "--autoplay: the bot gives"},
        {"--autoplay", "--frames: a headless run needs a number of frames"},
        {"--frames 5 --scene nowhere", "--scene: \"nowhere\" is not in the build list"},
        {"--frames 5 --msaa 3", "--msaa: expected 0, 2 or 4, got \"3\""},
        {"--frames 5 --msaa 44", "--msaa: expected 0, 2 or 4"},
        {"--frames 5 --stats '" + (dir_ / "none" / "stats.csv").string() + "'", "--stats: cannot write"},
    };
    std::ofstream(dir_ / "input.txt") << "1 up\n";
    for (const auto& [arguments, message] : cases) {
        auto [code, printed] = Exec("--headless " + arguments + DataDir());
        EXPECT_EQ(code, 2) << arguments.substr(0, 40);
        EXPECT_NE(printed.find(message), std::string::npos) << printed;
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        EXPECT_LT(printed.size(), 200u) << printed;
    }
}

// The bot's own run: one line a level, in turn, and the run ends with the last level asked for.
TEST_F(HeadlessGameTest, TheBotPlaysTheLevelsAskedForAndReportsEach) {
    std::string out = (dir_ / "out.txt").string();
    std::string command = std::string("'") + SR_GAME_EXE + "' --headless --autoplay --levels 1-2" +
                          DataDir() + " > '" + out + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(0, line.find(" time ")));
    EXPECT_EQ(lines,
              (std::vector<std::string>{"level 1 template level_01 won", "level 2 template level_02 won"}));
}

// --levels alone starts a person's game at that level, and --scene starts any scene of the build list.
TEST_F(HeadlessGameTest, TheFirstLevelAndTheFirstSceneCanBeChosen) {
    ASSERT_EQ(Run(120, "--levels 5 --watch PublicParams.level"), 0);
    std::vector<std::string> starts;
    for (const auto& e : Trace("event"))
        starts.push_back(e["event"].get<std::string>() + " " +
                         e["payload"]["level_number"].get<std::string>());
    EXPECT_EQ(starts, (std::vector<std::string>{"level_start 5"}));
    ASSERT_EQ(Run(30, "--scene kit_level2 --watch LevelManager.curLevel"), 0);
    EXPECT_TRUE(Trace("event").empty()); // the main game's flow never ran
    EXPECT_FALSE(Trace("frame").back()["LevelManager.curLevel"].is_null());
}

} // namespace

// A scripted run of the small level under tests/data/pinned-level gives the same trace in every build (debug,
// release, sanitizers) and on every run: its hash is pinned here. A change of the engine or of the hazards'
// behaviour moves it and has to say so by pinning the new hash; work on the shipped levels does not.
TEST_F(HeadlessGameTest, TheFixtureLevelsTraceIsPinned) {
    const std::string level = std::string(SR_TEST_DATA_DIR) + "/pinned-level";
    ASSERT_EQ(Run(600, "--content '" + level + "' --input '" + level +
                           "/input.txt' --watch MetroWall.timer,MetroWall.enabled,SplineFollower.percent"),
              0);
    // What the level is for: the doors open and shut, and the button's tap takes the runner off its track.
    std::vector<nlohmann::json> frames = Trace("frame");
    ASSERT_EQ(frames.size(), 600u);
    int opened = 0;
    for (size_t i = 1; i < frames.size(); ++i)
        opened += frames[i]["MetroWall.enabled"] == true && frames[i - 1]["MetroWall.enabled"] == false;
    EXPECT_GE(opened, 3);
    // The click comes with the release in frame 402, after that frame's updates: the runner stands from frame
    // 403.
    EXPECT_LT(frames[400]["SplineFollower.percent"], frames[401]["SplineFollower.percent"]);
    EXPECT_EQ(frames[402]["SplineFollower.percent"], frames[599]["SplineFollower.percent"]);

    // FNV-1a over the trace's bytes.
    std::ifstream in(dir_ / "trace.jsonl", std::ios::binary);
    uint64_t hash = 14695981039346656037ull;
    for (char c; in.get(c);)
        hash = (hash ^ uint8_t(c)) * 1099511628211ull;
    EXPECT_EQ(hash, 0x8df1716c99f5640full) << std::hex << "the trace's hash is 0x" << hash;
}
