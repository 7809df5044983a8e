/*
 * Tests that reported events are buffered in memory and appended to events.log as one JSON object
 * a line when the buffer is sent. The checks read the file back, either as raw text or line by
 * line through the JSON parser. Failing sends are set up with real obstacles in the folder or with
 * a FaultyFileSystem passed to Analytics. Throughout, an event leaves the buffer only when it was
 * written, and the log gets no event twice.
 */
#include "platform/services/Analytics.h"

#include "platform/core/Log.h"
#include "support/FaultyFileSystem.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

using namespace platform;
using testing_support::FaultyFileSystem;
namespace fs = std::filesystem;

namespace {

// Each test gets a random folder name under the temp directory, deleted afterwards, and keeps the
// console quiet while it runs. The folder itself is not made here, so a first send has to create
// it.
class AnalyticsTest : public ::testing::Test {
public:
    AnalyticsTest()
        : folder_(fs::temp_directory_path() / ("sr-events-" + std::to_string(std::random_device{}()))) {
        Log::SetConsole(false);
    }
    ~AnalyticsTest() override {
        fs::remove_all(folder_);
        Log::SetConsole(true);
    }
    // Gives the raw bytes, so a torn last line can be seen. A missing file reads as empty text.
    std::string Text() {
        std::ifstream in(folder_ / "events.log", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteLog(const std::string& text) {
        fs::create_directories(folder_);
        std::ofstream(folder_ / "events.log", std::ios::binary) << text;
    }
    // The events named in the log, in order; every line must be whole JSON.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& line : Lines())
            names.push_back(line["event"]);
        return names;
    }
    // A torn line makes parse() throw, which fails the test. With no file the list is empty.
    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> out;
        std::ifstream in(folder_ / "events.log");
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line));
        return out;
    }
    fs::path folder_;
};

TEST_F(AnalyticsTest, SendingAppendsTheBufferedEventsOneALine) {
    Analytics analytics(folder_);
    std::vector<std::string> heard;
    // Listeners hear an event when it is reported, before it is sent, with the payload text as it
    // was passed in.
    analytics.AddListener([&](const std::string& n, const std::string& p) { heard.push_back(n + p); });
    analytics.ReportEvent("level_start", nlohmann::json{{"level_number", "3"}}.dump());
    analytics.ReportEvent("Press buy skin");
    EXPECT_EQ(heard, (std::vector<std::string>{R"(level_start{"level_number":"3"})", "Press buy skin"}));
    EXPECT_TRUE(Lines().empty()); // buffered until sent
    ASSERT_TRUE(analytics.SendBuffer());
    EXPECT_EQ(analytics.BufferedCount(), 0u);
    // The quotes and the line break in the name must be escaped in the file, or this event would
    // spread over two lines. A payload that is not JSON is kept as a string.
    analytics.ReportEvent("odd \"name\"\n", "not json");
    ASSERT_TRUE(analytics.SendBuffer());

    std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "level_start");
    EXPECT_EQ(lines[0]["payload"], (nlohmann::json{{"level_number", "3"}}));
    // An event reported without a payload has null there.
    EXPECT_EQ(lines[1]["payload"], nullptr);
    EXPECT_EQ(lines[2]["event"], "odd \"name\"\n");
    EXPECT_EQ(lines[2]["payload"], "not json");
    // The time differs from run to run, so just the length of its format is compared.
    for (const auto& line : lines)
        EXPECT_EQ(line["time"].get<std::string>().size(), std::string("2026-01-01T00:00:00.000Z").size());
}

TEST_F(AnalyticsTest, EventsThatCannotBeWrittenStayBuffered) {
    fs::create_directories(folder_ / "events.log"); // a folder where the log should be
    Analytics analytics(folder_);
    analytics.ReportEvent("level_finish");
    LogCapture log;
    EXPECT_FALSE(analytics.SendBuffer());
    EXPECT_EQ(analytics.BufferedCount(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot append analytics events"));
    // Removes the empty folder that stood in the way, so the same buffered event can now be
    // written.
    fs::remove(folder_ / "events.log");
    EXPECT_TRUE(analytics.SendBuffer());
    EXPECT_EQ(Lines().size(), 1u);
}

// A batch that fails part-way is cut off again, so the log holds whole lines
// only; the events stay buffered, one error is logged however often the game
// sends meanwhile, and the first send after the fault writes each event once.
TEST_F(AnalyticsTest, AFileFaultLeavesWholeLinesAndTheEventsBuffered) {
    using Call = FaultyFileSystem::Call;
    struct Case {
        const char* name;
        // Applied after one good batch, so the log already has a whole line that must survive.
        std::function<void(FaultyFileSystem&)> fault;
        bool wholeMeanwhile; // false: a torn line stays until the next send cuts it
    };
    // One line is longer than 30 bytes, as its time value alone has 24 characters, so a disk that
    // fills after 30 stops the write inside the first line. In the last case the cut that would
    // remove this piece fails too.
    std::vector<Case> cases = {
        {"open", [](FaultyFileSystem& f) { f.FailFrom(Call::Open, 1, EACCES); }, true},
        {"write", [](FaultyFileSystem& f) { f.FailFrom(Call::Write, 1); }, true},
        {"a full disk", [](FaultyFileSystem& f) { f.FillDiskAfter(0); }, true},
        {"a disk full part-way", [](FaultyFileSystem& f) { f.FillDiskAfter(30); }, true},
        {"a disk full part-way and the cut failing",
         [](FaultyFileSystem& f) {
             f.FillDiskAfter(30);
             f.FailFrom(Call::Truncate, 1);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the folder, and a log left by the one before would add lines.
        fs::remove_all(folder_);
        FaultyFileSystem files;
        Analytics analytics(folder_, files);
        analytics.ReportEvent("first");
        ASSERT_TRUE(analytics.SendBuffer());
        c.fault(files);
        LogCapture log;
        // The second round has two events waiting, so a retry of a growing buffer is tested as
        // well.
        for (const char* name : {"second", "third"}) {
            analytics.ReportEvent(name);
            EXPECT_FALSE(analytics.SendBuffer());
            // Skipped when the cut fails, because Names() would throw on the torn line.
            if (c.wholeMeanwhile) {
                EXPECT_EQ(Text().back(), '\n');
                EXPECT_EQ(Names(), (std::vector<std::string>{"first"}));
            }
        }
        // Two sends failed, but the fault is reported once.
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_EQ(analytics.BufferedCount(), 2u);
        files.Heal();
        EXPECT_TRUE(analytics.SendBuffer());
        // Each line is parsed here, so this also shows that a torn piece left by the last case is
        // gone.
        EXPECT_EQ(Names(), (std::vector<std::string>{"first", "second", "third"}));
        EXPECT_TRUE(log.Contains(LogLevel::Info, "appended again"));
    }
}

// What an earlier run left at the end of the log: a torn line is cut, so no
// line is glued to it; a long unfinished tail is not a line of this log and stays.
TEST_F(AnalyticsTest, ATornLastLineIsCutBeforeTheNextBatch) {
    const std::string whole = R"({"time":"t","event":"old","payload":null})"
                              "\n";
    // Longer than the stretch searched for a line end, and without any line break in it.
    const std::string longTail(Analytics::kTornTailSearch + 10, 'x');
    struct Case {
        const char* name;
        std::string before;
        std::string kept; // what stays in front of the new line
    };
    // A short torn tail goes back to the last line break, or to an empty file if there is none.
    // The long tail is kept and gets a line break, so the new event still starts its own line.
    std::vector<Case> cases = {
        {"whole lines", whole, whole},
        {"a torn line after whole ones", whole + R"({"time":"t","ev)", whole},
        {"only a torn line", R"({"time":"t","ev)", ""},
        {"a tail longer than any batch", longTail, longTail + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_);
        WriteLog(c.before);
        Analytics analytics(folder_);
        analytics.ReportEvent("new");
        ASSERT_TRUE(analytics.SendBuffer());
        std::string text = Text();
        ASSERT_EQ(text.substr(0, c.kept.size()), c.kept);
        // What follows the kept text must be one JSON value; anything more than white space after
        // it would make the parse fail.
        nlohmann::json line = nlohmann::json::parse(text.substr(c.kept.size()), nullptr, false);
        EXPECT_EQ(line.value("event", ""), "new");
        EXPECT_EQ(text.back(), '\n');
    }
}

TEST_F(AnalyticsTest, TheLogIsOnlyARegularFileOfItsOwnName) {
    fs::create_directories(folder_);
    // Lies beside the folder, so the fixture does not delete it and the test has to.
    fs::path outside = folder_.string() + "-outside";
    std::ofstream(outside) << "precious";
    fs::create_symlink(outside, folder_ / "events.log");
    Analytics analytics(folder_);
    analytics.ReportEvent("level_start");
    LogCapture log;
    EXPECT_FALSE(analytics.SendBuffer());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "it is a link"));
    std::ifstream in(outside);
    std::string text;
    in >> text;
    // The send must fail without having added anything to the file behind the link.
    EXPECT_EQ(text, "precious");
    fs::remove(outside);
}

// The game reports events and sends them later: those still waiting when it closes are kept.
TEST_F(AnalyticsTest, EventsStillBufferedAreSentWhenTheServiceEnds) {
    {
        // The inner scope ends the service before the log is read; its destructor sends
        // "level_finish".
        Analytics analytics(folder_);
        analytics.ReportEvent("level_start");
        ASSERT_TRUE(analytics.SendBuffer());
        analytics.ReportEvent("level_finish");
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"level_start", "level_finish"}));
}

} // namespace
