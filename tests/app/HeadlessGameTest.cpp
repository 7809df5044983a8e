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

    int Run(int frames) {
        std::string command = std::string("'") + SR_GAME_EXE + "' --headless --frames " +
                              std::to_string(frames) + " --data-dir '" + (dir_ / "data").string() +
                              "' --trace '" + (dir_ / "trace.jsonl").string() + "' 2>/dev/null";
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
