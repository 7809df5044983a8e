#include "platform/services/Services.h"

#include "platform/core/Log.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The README's own example gives a relative folder: the reset must still work after the player confirms.
TEST(ServicesTest, ARelativeDataFolderIsFixedAtStartUpAndCanBeReset) {
    Log::SetConsole(false);
    fs::path base = fs::temp_directory_path() / ("sr-services-" + std::to_string(std::random_device{}()));
    fs::create_directories(base);
    fs::path before = fs::current_path();
    fs::current_path(base);
    {
        Services services("sr-data");
        EXPECT_EQ(services.DataDir(), base / "sr-data");
        services.saveStore.SetInt("level", 5);
        ASSERT_TRUE(services.saveStore.Save());
        fs::current_path(before); // the working folder may change during play
        EXPECT_TRUE(services.ResetDataFolder());
        EXPECT_FALSE(fs::exists(base / "sr-data" / "save.json"));
    }
    fs::current_path(before);
    fs::remove_all(base);
    Log::SetConsole(true);
}

} // namespace
