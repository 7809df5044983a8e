#include "platform/services/SaveStore.h"

#include "platform/core/Log.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

class SaveStoreTest : public ::testing::Test {
public:
    SaveStoreTest()
        : folder_(fs::temp_directory_path() / ("sr-save-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(folder_);
        Log::SetConsole(false);
    }
    ~SaveStoreTest() override {
        fs::remove_all(folder_);
        Log::SetConsole(true);
    }
    std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path folder_;
};

TEST_F(SaveStoreTest, TypedKeysComeBackFromTheFile) {
    SaveStore store(folder_);
    store.SetBool("b", true);
    store.SetInt("i", -7);
    store.SetFloat("f", 0.25f);
    store.SetIntList("l", {3, 1, 2});
    ASSERT_TRUE(store.Save());

    SaveStore again(folder_);
    again.Load();
    EXPECT_EQ(again.GetBool("b"), true);
    EXPECT_EQ(again.GetInt("i"), -7);
    EXPECT_EQ(again.GetFloat("f"), 0.25f);
    EXPECT_EQ(again.GetIntList("l"), (std::vector<int>{3, 1, 2}));
    EXPECT_FALSE(again.HasKey("missing"));
    EXPECT_EQ(again.GetInt("missing"), std::nullopt);
    EXPECT_FALSE(fs::exists(folder_ / "save.json.tmp"));
}

TEST_F(SaveStoreTest, AKeyOfTheWrongTypeReadsAsMissingAndTheFileIsKeptAside) {
    struct Case {
        const char* key;
        std::function<bool(SaveStore&)> readsMissing;
    };
    std::vector<Case> cases = {
        {"b", [](SaveStore& s) { return !s.GetBool("b"); }},
        {"i", [](SaveStore& s) { return !s.GetInt("i"); }},
        {"f", [](SaveStore& s) { return !s.GetFloat("f"); }},
        {"l", [](SaveStore& s) { return !s.GetIntList("l"); }},
    };
    const std::string text = R"({"b": 1, "i": 1.5, "f": "x", "l": [1, "2"]})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        std::ofstream(folder_ / "save.json") << text;
        SaveStore store(folder_);
        store.Load();
        LogCapture log;
        EXPECT_TRUE(c.readsMissing(store));
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, (folder_ / "save.json").string() + ": key \"" + c.key + "\""));
        store.SetInt(c.key, 1);
        ASSERT_TRUE(store.Save());
        int aside = 0;
        for (const auto& e : fs::directory_iterator(folder_))
            if (e.path().filename().string().rfind("save.json.bad-", 0) == 0) {
                ++aside;
                EXPECT_EQ(Read(e.path()), text);
            }
        EXPECT_EQ(aside, 1);
    }
}

TEST_F(SaveStoreTest, AFileSetAsideNeverOverwritesAnEarlierOne) {
    for (int i = 0; i < 3; ++i) {
        std::ofstream(folder_ / "save.json") << "broken " << i;
        SaveStore store(folder_);
        store.Load();
        EXPECT_FALSE(store.HasKey("x"));
    }
    std::set<std::string> kept;
    for (const auto& e : fs::directory_iterator(folder_))
        kept.insert(Read(e.path()));
    EXPECT_EQ(kept, (std::set<std::string>{"broken 0", "broken 1", "broken 2"}));
}

TEST_F(SaveStoreTest, AFailedWriteKeepsThePreviousFile) {
    SaveStore store(folder_);
    store.SetInt("coins", 5);
    ASSERT_TRUE(store.Save());
    fs::create_directory(folder_ / "save.json.tmp"); // the temporary file cannot be made
    store.SetInt("coins", 6);
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be written"));
    SaveStore again(folder_);
    again.Load();
    EXPECT_EQ(again.GetInt("coins"), 5);
}

// A child process saves in a loop and is killed at random moments: the file
// left behind always parses and holds one whole state.
TEST_F(SaveStoreTest, AKilledSaveLoopLeavesAWholeState) {
    std::mt19937 rng(7);
    const int kKills = 25;
    for (int round = 0; round < kKills; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveStore store(folder_);
            for (int n = 1;; ++n) {
                store.SetInt("n", n);
                store.SetIntList("copies", std::vector<int>(500, n));
                store.Save();
            }
        }
        usleep(useconds_t(std::uniform_int_distribution<int>(2000, 40000)(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        nlohmann::json state = nlohmann::json::parse(Read(folder_ / "save.json"), nullptr, false);
        ASSERT_TRUE(state.is_object()) << "round " << round;
        int n = state["n"].get<int>();
        EXPECT_EQ(state["copies"].get<std::vector<int>>(), std::vector<int>(500, n)) << "round " << round;
    }
}

TEST_F(SaveStoreTest, WithoutAFolderTheStoreLivesInMemory) {
    SaveStore store("");
    store.SetInt("level", 3);
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    store.Load();
    EXPECT_EQ(store.GetInt("level"), 3);
}

} // namespace
