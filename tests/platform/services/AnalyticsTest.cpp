#include "platform/services/Analytics.h"

#include "platform/core/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>

using namespace platform;
namespace fs = std::filesystem;

namespace {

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
    analytics.AddListener([&](const std::string& n, const std::string& p) { heard.push_back(n + p); });
    analytics.ReportEvent("level_start", nlohmann::json{{"level_number", "3"}}.dump());
    analytics.ReportEvent("Press buy skin");
    EXPECT_EQ(heard, (std::vector<std::string>{R"(level_start{"level_number":"3"})", "Press buy skin"}));
    EXPECT_TRUE(Lines().empty()); // buffered until sent
    ASSERT_TRUE(analytics.SendBuffer());
    EXPECT_EQ(analytics.BufferedCount(), 0u);
    analytics.ReportEvent("odd \"name\"\n", "not json");
    ASSERT_TRUE(analytics.SendBuffer());

    std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "level_start");
    EXPECT_EQ(lines[0]["payload"], (nlohmann::json{{"level_number", "3"}}));
    EXPECT_EQ(lines[1]["payload"], nullptr);
    EXPECT_EQ(lines[2]["event"], "odd \"name\"\n");
    EXPECT_EQ(lines[2]["payload"], "not json");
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
    fs::remove(folder_ / "events.log");
    EXPECT_TRUE(analytics.SendBuffer());
    EXPECT_EQ(Lines().size(), 1u);
}

} // namespace
