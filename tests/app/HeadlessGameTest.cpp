#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>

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
    std::ofstream(dir_ / "input.txt") << R"(# play, hold, next, leave the skin window; three times
90 down 270 200
92 up
300 down 270 300
600 up
680 down 270 365
682 up
800 down 270 302
802 up
900 down 270 200
902 up
1110 down 270 300
1540 up
1600 down 270 365
1602 up
1720 down 270 302
1722 up
1820 down 270 200
1822 up
2030 down 270 300
2380 up
2430 down 270 365
2432 up
)";
    ASSERT_EQ(Run(2520, "--input '" + (dir_ / "input.txt").string() + "' --watch PublicParams.level"), 0);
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

} // namespace
