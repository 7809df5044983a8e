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

    int Run(int frames) {
        std::string command = std::string("'") + SR_GAME_EXE + "' --headless --frames " +
                              std::to_string(frames) + " --data-dir '" + (dir_ / "data").string() +
                              "' --trace '" + (dir_ / "trace.jsonl").string() + "' 2>/dev/null";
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
    // The start-up writes the defaults once; the trace shows what was written.
    std::vector<nlohmann::json> saves = Trace("save");
    ASSERT_EQ(saves.size(), 1u);
    std::ifstream saved(dir_ / "data" / "save.json");
    EXPECT_EQ(saves[0]["save"], nlohmann::json::parse(saved));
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

} // namespace
