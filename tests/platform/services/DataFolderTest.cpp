#include "platform/services/DataFolder.h"

#include "platform/core/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

using namespace platform;
namespace fs = std::filesystem;

namespace {

TEST(DataFolderTest, EmptiesTheFolderWithoutFollowingLinksOut) {
    Log::SetConsole(false);
    fs::path base = fs::temp_directory_path() / ("sr-reset-" + std::to_string(std::random_device{}()));
    fs::path data = base / "data";
    fs::path outside = base / "outside";
    fs::create_directories(data / "nested" / "deeper");
    fs::create_directories(outside / "sub");
    std::ofstream(data / "save.json") << "{}";
    std::ofstream(data / "nested" / "deeper" / "f") << "f";
    std::ofstream(outside / "sub" / "precious") << "precious";
    fs::create_directory_symlink(outside, data / "linkToOutside");
    fs::create_directory_symlink(outside / "sub", data / "nested" / "linkDeeper");
    fs::create_symlink(outside / "sub" / "precious", data / "fileLink");
    fs::create_symlink(base / "nowhere", data / "danglingLink");

    EXPECT_TRUE(DataFolder::DeleteContents(data));
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_TRUE(fs::is_empty(data));
    EXPECT_TRUE(fs::exists(outside / "sub" / "precious"));
    fs::remove_all(base);
    Log::SetConsole(true);
}

TEST(DataFolderTest, RefusesPathsThatAreNotAFolderOfItsOwn) {
    struct Case {
        const char* path;
        const char* why;
    };
    std::vector<Case> cases = {
        {"", "empty"},  {"data", "not absolute"}, {"./data/..", "not absolute"}, {"/", "root"},
        {"//", "root"}, {"/.", "root"},           {"/tmp/..", "root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_NE(DataFolder::Refusal(c.path).find(c.why), std::string::npos) << DataFolder::Refusal(c.path);
    }
    EXPECT_EQ(DataFolder::Refusal("/home/player/.local/share/stretch-rescue"), "");

    // Only paths refused before anything is listed reach DeleteContents here.
    Log::SetConsole(false);
    LogCapture log;
    EXPECT_FALSE(DataFolder::DeleteContents(""));
    EXPECT_FALSE(DataFolder::DeleteContents("relative"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nothing was deleted"));
    Log::SetConsole(true);
}

} // namespace
