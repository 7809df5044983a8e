/*
 * Tests integer preferences kept in preferences.json by closing one store and reading the file
 * with another. Missing and unusable values give the caller's default, and DeleteAll clears the
 * file as well as the memory.
 */
#include "platform/services/PreferenceStore.h"

#include "platform/core/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

using namespace platform;
namespace fs = std::filesystem;

namespace {

TEST(PreferenceStoreTest, ValuesAreWrittenThroughAndBadOnesFallBack) {
    Log::SetConsole(false);
    fs::path folder = fs::temp_directory_path() / ("sr-prefs-" + std::to_string(std::random_device{}()));
    {
        PreferenceStore prefs(folder);
        EXPECT_FALSE(prefs.HasKey("cur_level"));
        EXPECT_EQ(prefs.GetInt("cur_level", 4), 4);
        // Save() is not called, yet the next store finds the 2 in the file.
        prefs.SetInt("cur_level", 2);
    }
    PreferenceStore again(folder);
    EXPECT_EQ(again.GetInt("cur_level"), 2);

    // One value has the wrong type and the other is a whole number too large for a 32-bit int.
    // Each read logs an error.
    std::ofstream(folder / "preferences.json") << R"({"cur_level": "two", "big": 9999999999})";
    PreferenceStore bad(folder);
    LogCapture log;
    EXPECT_EQ(bad.GetInt("cur_level", 0), 0);
    EXPECT_EQ(bad.GetInt("big", 1), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "key \"cur_level\": expected an integer"));
    fs::remove_all(folder);
    Log::SetConsole(true);
}

TEST(PreferenceStoreTest, DeleteAllEmptiesTheFileToo) {
    fs::path folder = fs::temp_directory_path() / ("sr-prefs-" + std::to_string(std::random_device{}()));
    {
        PreferenceStore prefs(folder);
        prefs.SetInt("cur_level", 2);
        prefs.SetInt("other", 3);
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("other"));
        prefs.SetInt("cur_level", 0);
        prefs.Save();
    }
    PreferenceStore again(folder);
    EXPECT_FALSE(again.HasKey("other"));
    // The default is 7, so a result of 0 shows that a stored zero counts as present.
    EXPECT_EQ(again.GetInt("cur_level", 7), 0);
    fs::remove_all(folder);
}

} // namespace
