/*
 * Tests the reset that deletes the game's files from its data folder, and the check that decides
 * whether a folder may be reset at all. DeleteGameFiles goes by the names of direct entries: it
 * enters no subfolder, and it removes a link without touching its target. Refusal returns the
 * reason against a folder, or empty text if it is allowed, and DeleteGameFiles deletes nothing in
 * a refused one. All files written here are in a random folder under the temp directory.
 */
#include "platform/services/DataFolder.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <set>
#include <sstream>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A throwaway tree: the data folder and places beside it that a reset must not touch.
class DataFolderTest : public ::testing::Test {
public:
    DataFolderTest()
        : base_(fs::temp_directory_path() / ("sr-reset-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(data_);
        fs::create_directories(outside_);
        Log::SetConsole(false);
    }
    // remove_all deletes a link itself and not what it points to. That matters here, as one test
    // makes links to "/" and "/usr" inside this tree.
    ~DataFolderTest() override {
        fs::remove_all(base_);
        Log::SetConsole(true);
    }
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Lists direct entries only, links and folders included.
    std::set<std::string> Names(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.insert(e.path().filename().string());
        return names;
    }

    // Must stay declared before data_ and outside_, whose initial values are built from it.
    fs::path base_;
    fs::path data_ = base_ / "data";
    fs::path outside_ = base_ / "outside";
};

TEST_F(DataFolderTest, DeletesOnlyTheGameFilesByNameAndFollowsNoLink) {
    // One of each kind: the files themselves, their temporary names, a save set aside with a time
    // in its name, and the event log.
    for (const char* name : {"save.json", "save.json.tmp", "save.json.bad-20260101T000000Z",
                             "preferences.json", "preferences.json.tmp", "events.log"})
        Write(data_ / name, "game");
    Write(data_ / "notes.txt", "foreign");
    fs::create_directories(data_ / "nested");
    Write(data_ / "nested" / "save.json", "nested");
    Write(outside_ / "save.json", "outside");
    Write(outside_ / "precious", "precious");
    fs::create_directory_symlink(outside_, data_ / "linkToOutside");
    // This link has the name of a game file, so the link goes while the file it points to stays.
    fs::create_symlink(outside_ / "precious", data_ / "preferences.json.bad-1");

    EXPECT_TRUE(DataFolder::DeleteGameFiles(data_));
    // The folder "nested" stays with its save.json, because the match is not made below the top
    // level.
    EXPECT_EQ(Names(data_), (std::set<std::string>{"linkToOutside", "nested", "notes.txt"}));
    EXPECT_EQ(Read(data_ / "nested" / "save.json"), "nested");
    EXPECT_EQ(Names(outside_), (std::set<std::string>{"precious", "save.json"}));
    EXPECT_EQ(Read(outside_ / "precious"), "precious");
    EXPECT_EQ(Read(outside_ / "save.json"), "outside");
}

TEST_F(DataFolderTest, AFolderUnderAGameFilesNameIsLeftAndReported) {
    fs::create_directories(data_ / "save.json.tmp" / "inner");
    Write(data_ / "save.json", "game");
    LogCapture log;
    // The result is false because of the folder, yet save.json is still deleted: one obstacle does
    // not stop the rest.
    EXPECT_FALSE(DataFolder::DeleteGameFiles(data_));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "save.json.tmp is a folder; it is left as it is"));
    EXPECT_EQ(Names(data_), (std::set<std::string>{"save.json.tmp"}));
    EXPECT_TRUE(fs::exists(data_ / "save.json.tmp" / "inner"));
}

// A folder is judged by where it resolves, links and ".." followed, not by the text of its path.
TEST_F(DataFolderTest, RefusesFoldersThatAreNotAFolderOfItsOwn) {
    fs::create_directories(base_ / "home");
    fs::create_directory_symlink("/", base_ / "toRoot");
    fs::create_directory_symlink("/usr", base_ / "toSystem");
    fs::create_directory_symlink(base_ / "home", base_ / "toHome");
    // HOME belongs to the whole process, so it is put back at the end. The checks in between are
    // EXPECTs, which do not leave the test early.
    std::optional<std::string> home;
    if (const char* h = std::getenv("HOME"))
        home = h;
    // Points the home folder into the test tree, so the cases do not depend on the user's own.
    setenv("HOME", (base_ / "home").c_str(), 1);
    struct Case {
        fs::path path;
        const char* why; // nullptr: allowed
    };
    // The text of a path can mislead both ways: toRoot/usr/.. is the root once the link is
    // followed. A system folder such as /var is refused while /var/lib/stretch-rescue is allowed,
    // and a folder inside home is allowed while home and its parent are not.
    std::vector<Case> cases = {
        {"", "empty"},
        {"data", "not absolute"},
        {"./data/..", "not absolute"},
        {"/", "file-system root"},
        {"//", "file-system root"},
        {"/tmp/..", "file-system root"},
        {base_ / "toRoot", "file-system root"},
        {base_ / "toRoot" / "usr" / "..", "file-system root"},
        {"/usr", "system folder"},
        {"/usr/share/stretch-rescue", "system folder"},
        {"/etc/", "system folder"},
        {"/var", "system folder"},
        {"/home", "system folder"},
        {base_ / "toSystem" / "lib", "system folder"},
        {base_ / "home", "home folder"},
        {base_ / "toHome", "home folder"},
        {base_, "home folder"}, // it holds the home folder
        {base_ / "home" / ".local" / "share" / "stretch-rescue", nullptr},
        {"/var/lib/stretch-rescue", nullptr},
        {data_, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why = DataFolder::Refusal(c.path);
        if (c.why)
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        else
            EXPECT_EQ(why, "");
    }

    // Refused before anything is listed: the home folder behind the link keeps its files.
    Write(base_ / "home" / "save.json", "home");
    LogCapture log;
    EXPECT_FALSE(DataFolder::DeleteGameFiles(base_ / "toHome"));
    EXPECT_FALSE(DataFolder::DeleteGameFiles("relative"));
    // One error for each of the two refused folders.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nothing was deleted"));
    EXPECT_EQ(Read(base_ / "home" / "save.json"), "home");
    // A variable that was not set is removed again, as an empty one would not be the same.
    if (home)
        setenv("HOME", home->c_str(), 1);
    else
        unsetenv("HOME");
}

} // namespace
