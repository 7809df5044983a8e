/*
 * Runs SaveStore against real files in a temporary folder and checks that the player's state
 * survives bad input, links, failing file calls and a killed process. Most tests put something on
 * disk or in the file layer, then drive a store through Load, setters and Save, and judge it by
 * the bytes left behind, the log and a second store opened on the same folder. The fixture owns
 * that folder, and its helpers read the disk directly, so a store's memory cannot hide a bad file.
 * Faults come in through small FileSystem subclasses handed to the store, which pass their calls
 * on to the real ones.
 */
#include "platform/services/SaveStore.h"

#include "platform/core/Log.h"
#include "support/FaultyFileSystem.h"

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using testing_support::FaultyFileSystem;
namespace fs = std::filesystem;

namespace {

// An array nested depth levels deep around a number.
std::string Nested(int depth) {
    // Depth counts the brackets alone: Nested(2) gives [[1]], and Nested(0) gives a bare 1.
    return std::string(size_t(depth), '[') + "1" + std::string(size_t(depth), ']');
}

// Gives each test its own folder and a silent console; LogCapture is what the tests read messages
// from.
class SaveStoreTest : public ::testing::Test {
public:
    // The random number in the name keeps test processes running at the same time out of each
    // other's folders.
    SaveStoreTest()
        : folder_(fs::temp_directory_path() / ("sr-save-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(folder_);
        Log::SetConsole(false);
    }
    ~SaveStoreTest() override {
        fs::remove_all(folder_);
        Log::SetConsole(true);
    }
    // Returns the bytes unchanged, or an empty string when the file cannot be opened, so a missing
    // file shows up as a failed comparison, not as an exception.
    std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The unnamed stream closes at the end of the statement, so the text has reached the file
    // before the caller goes on. An existing file is replaced.
    void Write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    // Entries of the folder that hold a file set aside.
    std::vector<fs::path> Aside() {
        std::vector<fs::path> out;
        // rfind with position 0 can match only at the start of the name, so this is a prefix test;
        // whatever follows "save.json.bad-" is left open.
        for (const auto& e : fs::directory_iterator(folder_))
            if (e.path().filename().string().rfind("save.json.bad-", 0) == 0)
                out.push_back(e.path());
        return out;
    }
    // Looks at the file itself, not at a store. Parsing with exceptions off turns broken or empty
    // text into a value that is not an object, so a missing file, a torn one and one without the
    // key all give -1, which no test saves.
    int SavedCoins() {
        nlohmann::json saved = nlohmann::json::parse(Read(folder_ / "save.json"), nullptr, false);
        return saved.is_object() && saved.contains("coins") ? saved["coins"].get<int>() : -1;
    }
    fs::path folder_;
};

TEST_F(SaveStoreTest, TypedKeysComeBackFromTheFile) {
    SaveStore store(folder_);
    store.SetBool("b", true);
    store.SetInt("i", -7);
    // 0.25 has an exact binary form, so the equality check after the trip through text needs no
    // tolerance.
    store.SetFloat("f", 0.25f);
    store.SetIntList("l", {3, 1, 2});
    ASSERT_TRUE(store.Save());

    // A second store starts with empty memory, so what it returns can only have come from the
    // file.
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
    // The getters return optionals, so ! asks whether there is no value, not whether the value is
    // false or zero.
    std::vector<Case> cases = {
        {"b", [](SaveStore& s) { return !s.GetBool("b"); }},
        {"i", [](SaveStore& s) { return !s.GetInt("i"); }},
        {"f", [](SaveStore& s) { return !s.GetFloat("f"); }},
        {"l", [](SaveStore& s) { return !s.GetIntList("l"); }},
        {"g", [](SaveStore& s) { return !s.GetFloat("g"); }},
    };
    // Each value misses its type in its own way: a number for a bool, a fraction for an int, text
    // for a float, a list with one bad element, and 1e39, which fits a double but is beyond the
    // largest float, about 3.4e38.
    const std::string text = R"({"b": 1, "i": 1.5, "f": "x", "l": [1, "2"], "g": 1e39})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Every case needs an empty folder, since the count of files set aside below must be
        // exactly one.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        std::ofstream(folder_ / "save.json") << text;
        SaveStore store(folder_);
        store.Load();
        // Capturing starts after Load, so the error looked for must come from the getter: a key's
        // type is checked when it is asked for.
        LogCapture log;
        EXPECT_TRUE(c.readsMissing(store));
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, (folder_ / "save.json").string() + ": key \"" + c.key + "\""));
        // Writing an int over the bad key would lose the old value for good; the copy set aside
        // must hold the whole original text.
        store.SetInt(c.key, 1);
        ASSERT_TRUE(store.Save());
        ASSERT_EQ(Aside().size(), 1u);
        EXPECT_EQ(Read(Aside().front()), text);
    }
}

// Whatever stands at save.json, the load neither throws, hangs nor reads
// without end: the file is set aside once, and the next save makes a good one.
TEST_F(SaveStoreTest, AFileThatCannotBeUsedIsSetAsideOnceAndTheNextSaveMendsIt) {
    // A sibling of the folder, not a child, so that it can stand for places the store must not
    // touch. The fixture does not remove it, hence the remove_all at the end.
    fs::path outside = folder_.string() + "-outside";
    struct Case {
        const char* name;
        std::function<void(const fs::path& save)> make;
        // The text that must follow the file's path and a colon in the logged error.
        const char* why;
    };
    // Several cases would hurt a plain open and read: a pipe without a writer blocks the open,
    // /dev/zero never ends, and 100000 levels can exhaust the stack of a recursive parser. 1e309
    // is just past the largest double, about 1.8e308, and the padding of 2 << 20 bytes is twice
    // the limit.
    std::vector<Case> cases = {
        {"a number beyond a double",
         [&](const fs::path& f) { Write(f, R"({"level": 3, "skinProgress": 1e309})"); }, "is not valid JSON"},
        {"nested deep under an unknown key",
         [&](const fs::path& f) { Write(f, R"({"level": 3, "x": )" + Nested(100000) + "}"); },
         "nests arrays and objects deeper than 64 levels"},
        {"nested deep under a known key",
         [&](const fs::path& f) { Write(f, R"({"level": )" + Nested(100000) + "}"); },
         "nests arrays and objects deeper than 64 levels"},
        {"larger than 1 MiB",
         [&](const fs::path& f) { Write(f, R"({"level": 3, "pad": ")" + std::string(2 << 20, 'x') + "\"}"); },
         "is larger than 1 MiB"},
        {"a folder",
         [&](const fs::path& f) {
             // The folder is given content, so it cannot be got rid of as an empty directory
             // could.
             fs::create_directory(f);
             Write(f / "inside", "kept");
         },
         "is a folder"},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }, "is a pipe"},
        {"a link to an endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "is a link"},
        {"a link to a good file elsewhere",
         [&](const fs::path& f) {
             Write(outside / "save.json", R"({"level": 3})");
             fs::create_symlink(outside / "save.json", f);
         },
         "is a link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_);
        fs::remove_all(outside);
        fs::create_directories(folder_);
        fs::create_directories(outside);
        fs::path file = folder_ / "save.json";
        c.make(file);
        {
            // The block ends this store and its log capture before the second store opens the
            // folder.
            SaveStore store(folder_);
            LogCapture log;
            store.Load();
            EXPECT_TRUE(log.Contains(LogLevel::Error, file.string() + ": " + c.why));
            // A rejected file gives nothing at all: "level" stays missing even where the text
            // before the fault, or the file behind the link, holds a good 3.
            EXPECT_FALSE(store.HasKey("level"));
            EXPECT_EQ(Aside().size(), 1u);
            store.SetInt("level", 1);
            ASSERT_TRUE(store.Save());
        }
        SaveStore again(folder_);
        LogCapture log;
        again.Load();
        // The second start must find an ordinary good file: no error, and still just the one file
        // set aside.
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        EXPECT_EQ(again.GetInt("level"), 1);
        EXPECT_EQ(Aside().size(), 1u);
        // Only the last case makes this file. Setting the link aside and saving must both act on
        // the link's name and leave its target as it was.
        if (fs::exists(outside / "save.json")) {
            EXPECT_EQ(Read(outside / "save.json"), R"({"level": 3})");
        }
    }
    fs::remove_all(outside);
}

// Every save rewrites every key, so keys of other versions stay only while
// they cost little; the file is written compactly.
TEST_F(SaveStoreTest, KeysAreKeptOnlyWhileSmallAndShallow) {
    // The limits are tested from both sides. The key "s4096" has 5 characters and the quotes take
    // 2, so 4089 x's make 4096 bytes and the entry stays; one more x makes 4097 and it goes. With
    // depth9 and the 5000-character key, whose name alone is too long, three are dropped.
    nlohmann::json file = {
        {"level", 4},
        {"small", {{"a", {1, 2}}}},
        {"depth8", nlohmann::json::parse(Nested(8))},
        {"depth9", nlohmann::json::parse(Nested(9))},
        {"s4096", std::string(4096 - 5 - 2, 'x')}, // key, value and its quotes: 4096 bytes
        {"s4097", std::string(4097 - 5 - 2, 'x')},
        {std::string(5000, 'k'), 1},
    };
    // Written with indentation, so the compact text checked at the end can only come from the
    // store's own save.
    Write(folder_ / "save.json", file.dump(2));
    SaveStore store(folder_);
    LogCapture log;
    store.Load();
    // One warning covers all dropped keys, however many there are.
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "dropped 3 key(s)"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"depth9\""));
    ASSERT_EQ(Aside().size(), 1u);
    EXPECT_EQ(Read(Aside().front()), file.dump(2));
    EXPECT_EQ(store.GetInt("level"), 4);
    ASSERT_TRUE(store.Save());

    std::string text = Read(folder_ / "save.json");
    nlohmann::json saved = nlohmann::json::parse(text);
    std::set<std::string> keys;
    for (const auto& [key, value] : saved.items())
        keys.insert(key);
    EXPECT_EQ(keys, (std::set<std::string>{"depth8", "level", "s4096", "small"}));
    EXPECT_EQ(saved["depth8"], file["depth8"]);
    EXPECT_EQ(text, saved.dump() + "\n");
}

// A stale or planted file under the temporary name, or a link at the file
// itself, is replaced as a name: nothing outside the folder is written.
TEST_F(SaveStoreTest, SavingNeverWritesThroughALink) {
    fs::path outside = folder_.string() + "-outside";
    struct Case {
        const char* name;
        std::function<void()> plant;
    };
    std::vector<Case> cases = {
        {"a link at the temporary name",
         [&] { fs::create_symlink(outside / "precious", folder_ / "save.json.tmp"); }},
        {"a dangling link at the temporary name",
         [&] { fs::create_symlink(outside / "created", folder_ / "save.json.tmp"); }},
        {"a stale temporary file", [&] { Write(folder_ / "save.json.tmp", "{\"coins\": 9, \"torn"); }},
        {"a link at the file", [&] { fs::create_symlink(outside / "precious", folder_ / "save.json"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_);
        fs::remove_all(outside);
        fs::create_directories(folder_);
        fs::create_directories(outside);
        Write(outside / "precious", "precious");
        c.plant();
        // Load is left out on purpose of the sequence, so Save itself meets the planted name and
        // nothing has been set aside beforehand.
        SaveStore store(folder_);
        store.SetInt("coins", 2);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(Read(outside / "precious"), "precious");
        EXPECT_FALSE(fs::exists(outside / "created"));
        // symlink_status looks at the name itself. Plain status would follow a link and report its
        // target as a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder_ / "save.json")));
        EXPECT_EQ(SavedCoins(), 2);
        // Again without following: a dangling link left behind would look absent to a plain
        // exists.
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "save.json.tmp")));
    }
    fs::remove_all(outside);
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
    // Contents are compared, not names, and as a set because a directory is listed in no fixed
    // order.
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

// Files that count the renames onto save.json: one per save written.
class CountingFileSystem : public FileSystem {
public:
    int Rename(const char* from, const char* to) override {
        // Only the target's last part is compared, so renames that set a file aside are not
        // counted. The count goes up before the real call, whether or not that succeeds.
        renames += fs::path(to).filename() == "save.json";
        return FileSystem::Rename(from, to);
    }
    // Atomic because the writing thread may rename while the test's thread holds the same object.
    std::atomic<int> renames{0};
};

// Saves handed to the writing thread: every one is written, the file ending as the last, whether flushed or
// left to the store's end; a failure is logged by the Flush after it, and the next good write clears it.
TEST_F(SaveStoreTest, SavesInTheBackgroundEndAsTheLastAndReportTheirFailures) {
    // Declared outside the block so that it outlives the store, whose end still writes through it.
    CountingFileSystem files;
    {
        SaveStore store(folder_, files);
        store.SetWriteInBackground(true);
        int heard = 0;
        store.AddListener([&heard](const nlohmann::json&) { ++heard; });
        for (int coins = 0; coins < 200; ++coins) {
            store.SetInt("coins", coins);
            ASSERT_TRUE(store.Save());
        }
        // Until Flush returns, the file may hold an earlier state, so the checks below must come
        // after it.
        store.Flush();
        EXPECT_EQ(SavedCoins(), 199);
        EXPECT_EQ(files.renames, 200) << "a save waiting was dropped for a newer one";
        EXPECT_EQ(store.SaveCount(), 200);
        EXPECT_EQ(heard, 200);
        store.SetInt("coins", 7);
        store.Save();
    }
    EXPECT_EQ(SavedCoins(), 7) << "the store's end writes what is pending";

    SaveStore store(folder_);
    store.SetWriteInBackground(true);
    fs::create_directory(folder_ / "save.json.tmp");
    store.SetInt("coins", 8);
    LogCapture log;
    // In the background Save returns true before the outcome is known; the failed write shows only
    // in the log, after Flush.
    EXPECT_TRUE(store.Save());
    store.Flush();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be written"));
    EXPECT_EQ(SavedCoins(), 7);
    fs::remove(folder_ / "save.json.tmp");
    store.SetInt("coins", 9);
    store.Save();
    store.Flush();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "written again"));
    EXPECT_EQ(SavedCoins(), 9);
}

// Files that plant a link under the temporary name just after the stale one went.
class PlantingFileSystem : public FileSystem {
public:
    PlantingFileSystem(fs::path target, bool hard) : target_(std::move(target)), hard_(hard) {}
    // The real unlink runs first, then the link takes the freed name, also when there was no stale
    // file to remove. The real result is returned, so the caller gets no hint of the link.
    int Unlink(const char* path) override {
        int result = FileSystem::Unlink(path);
        if (fs::path(path).extension() == ".tmp" && !fs::exists(fs::symlink_status(path))) {
            if (hard_)
                fs::create_hard_link(target_, path);
            else
                fs::create_symlink(target_, path);
        }
        return result;
    }

private:
    fs::path target_;
    bool hard_;
};

TEST_F(SaveStoreTest, ALinkPlantedWhileSavingIsNotWrittenThrough) {
    fs::path outside = folder_.string() + "-outside";
    fs::create_directories(outside);
    Write(outside / "precious", "precious");
    struct Case {
        fs::path target;
        bool hard;
    };
    // A link to a file that exists, a dangling one that would create its target, and a hard link.
    // The last looks like any regular file, so checking for symbolic links alone would not catch
    // it.
    for (const Case& c : {Case{outside / "precious", false}, Case{outside / "created", false},
                          Case{outside / "precious", true}}) {
        SCOPED_TRACE(c.target.string() + (c.hard ? " (hard link)" : ""));
        PlantingFileSystem files(c.target, c.hard);
        SaveStore store(folder_, files);
        store.SetInt("coins", 2);
        LogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot create save.json.tmp"));
        EXPECT_EQ(Read(outside / "precious"), "precious");
        EXPECT_FALSE(fs::exists(outside / "created"));
    }
    fs::remove_all(outside);
}

// The copy of a file with a bad key is made once, even when every start fails to save.
TEST_F(SaveStoreTest, ACopyKeptAsideIsNotMadeAgainWhileSavesFail) {
    Write(folder_ / "save.json", R"({"coins": "many"})");
    // A folder with something in it cannot be unlinked or removed as empty, so the temporary name
    // stays blocked through every start.
    fs::create_directories(folder_ / "save.json.tmp" / "in the way");
    for (int start = 0; start < 3; ++start) {
        // Each round is a new store with no memory of the last, so it has to tell from the disk
        // that the copy is already there.
        SaveStore store(folder_);
        store.Load();
        EXPECT_FALSE(store.GetInt("coins"));
        store.SetInt("coins", 0);
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(Aside().size(), 1u);
}

// Each file call failing in turn, and a full disk: the previous file stays,
// the state stays in memory, one error is logged however often the game
// saves meanwhile, and the first save after the fault writes the state.
TEST_F(SaveStoreTest, AFileFaultKeepsTheStateLogsOnceAndPassesWithTheFault) {
    using Call = FaultyFileSystem::Call;
    struct Case {
        const char* name;
        std::function<void(FaultyFileSystem&)> fault;
    };
    std::vector<Case> cases = {
        {"open", [](FaultyFileSystem& f) { f.FailFrom(Call::Open, 1, EACCES); }},
        {"write", [](FaultyFileSystem& f) { f.FailFrom(Call::Write, 1); }},
        {"a full disk", [](FaultyFileSystem& f) { f.FillDiskAfter(0); }},
        {"a disk full part-way", [](FaultyFileSystem& f) { f.FillDiskAfter(5); }},
        {"fsync", [](FaultyFileSystem& f) { f.FailFrom(Call::Sync, 1); }},
        {"close", [](FaultyFileSystem& f) { f.FailFrom(Call::Close, 1); }},
        {"rename", [](FaultyFileSystem& f) { f.FailFrom(Call::Rename, 1, EXDEV); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is not made again here, so the first Save succeeds only if the store creates
        // it.
        fs::remove_all(folder_);
        FaultyFileSystem files;
        SaveStore store(folder_, files);
        store.SetFlushToDevice(true);
        store.SetInt("coins", 1);
        // This save goes through before the fault is set, leaving coins 1 as the previous file
        // that every failing save must preserve.
        ASSERT_TRUE(store.Save());
        c.fault(files);
        LogCapture log;
        for (int coins = 2; coins <= 4; ++coins) {
            store.SetInt("coins", coins);
            EXPECT_FALSE(store.Save());
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, (folder_ / "save.json").string() + ": cannot be written"));
        EXPECT_EQ(SavedCoins(), 1);
        EXPECT_FALSE(fs::exists(folder_ / "save.json.tmp"));
        EXPECT_EQ(store.GetInt("coins"), 4);
        files.Heal();
        // Nothing is set after Heal: the 4 that reaches the file is the value kept in memory
        // through three failed saves.
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(SavedCoins(), 4);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "written again"));
    }
}

// A child process saves in a loop and is killed at random moments: the file
// left behind always parses and holds one whole state.
TEST_F(SaveStoreTest, AKilledSaveLoopLeavesAWholeState) {
    // The fixed seed repeats the same delays on each run, though not the point the child has
    // reached when killed.
    std::mt19937 rng(7);
    const int kKills = 25;
    for (int round = 0; round < kKills; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this loop, so it cannot run on into the checks or the fixture's
        // destructor, which would delete the folder under the parent.
        if (child == 0) {
            SaveStore store(folder_);
            for (int n = 1;; ++n) {
                store.SetInt("n", n);
                // The same number stands in both keys, so a mix of two saves would show; 500
                // copies also make each write longer.
                store.SetIntList("copies", std::vector<int>(500, n));
                store.Save();
            }
        }
        // A loaded machine may not have run the child's first save yet: the kill must come after one.
        for (int waited = 0; waited < 5000 && !fs::exists(folder_ / "save.json"); ++waited)
            usleep(1000);
        // Waits 2 to 40 milliseconds. From the second round on the file already exists, so the
        // kill may come before this child's first save; the file then holds an earlier child's
        // state, which must be just as whole.
        usleep(useconds_t(std::uniform_int_distribution<int>(2000, 40000)(rng)));
        kill(child, SIGKILL);
        int status = 0;
        // Reaps the child and makes sure it is gone before its file is read.
        waitpid(child, &status, 0);

        nlohmann::json state = nlohmann::json::parse(Read(folder_ / "save.json"), nullptr, false);
        ASSERT_TRUE(state.is_object()) << "round " << round;
        // The value of n is not checked, as each child counts from 1 again; what matters is that
        // both keys agree.
        int n = state["n"].get<int>();
        EXPECT_EQ(state["copies"].get<std::vector<int>>(), std::vector<int>(500, n)) << "round " << round;
    }
}

TEST_F(SaveStoreTest, WithoutAFolderTheStoreLivesInMemory) {
    SaveStore store("");
    store.SetInt("level", 3);
    LogCapture log;
    EXPECT_FALSE(store.Save());
    // Every save reports failure, but the warning is given only the first time.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    // Load has no file to read here and must not wipe what was set before it.
    store.Load();
    EXPECT_EQ(store.GetInt("level"), 3);
}

} // namespace
