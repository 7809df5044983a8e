/*
 * Feeds a table of faulty ad settings to the ad start-up and to the content validator. Each case
 * replaces config/ads.json, starts a scene with one AppLovinInit and checks the log, the network
 * and the wrapper. Where there is a file, ContentValidator must then report the same text as the
 * start-up did.
 */
#include "ads/AdSettings.h"

#include "ads/AppLovinInit.h"
#include "platform/data/ContentValidator.h"
#include "support/AdFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class AdSettingsTest : public testing_support::AdFixture {};

// A settings file with an error is refused whole, said where and what, without ever echoing the key.
TEST_F(AdSettingsTest, BadSettingsAreReportedAndLeaveAdsOff) {
    const std::string key = kKey;
    // Starts with a comma because it follows the closing quote of the key; the closing brace is
    // added by each case, which leaves room for an extra member.
    const std::string rest =
        R"(, "interstitialAdUnitId": "0123456789abcdef", "rewardedAdUnitId": "fedcba9876543210",
        "bannerAdUnitId": "00112233445566ff", "userId": "USER_ID")";
    struct Case {
        const char* name;
        std::string text; // empty: no file
        std::string expected;
    };
    // substr(2) makes the key two characters short, while substr(1) plus '+' keeps its length, so
    // that only the character is at fault. The slash in ad/unit appears as ~1 in the expected
    // path, the JSON Pointer escape.
    const Case cases[] = {
        {"no file", "", "config/ads"},
        {"not an object", "[]", "expected an object of ad settings"},
        {"key too short", R"({"sdkKey": ")" + key.substr(2) + "\"" + rest + "}",
         "/sdkKey: expected 86 ASCII letters, digits, '-' or '_'"},
        {"key with a bad character", R"({"sdkKey": ")" + key.substr(1) + "+\"" + rest + "}",
         "/sdkKey: expected 86"},
        {"key not a text", R"({"sdkKey": 5)" + rest + "}", "/sdkKey: expected 86"},
        {"upper-case unit id", R"({"sdkKey": ")" + key + R"(", "interstitialAdUnitId": "0123456789ABCDEF",
             "rewardedAdUnitId": "fedcba9876543210", "bannerAdUnitId": "00112233445566ff", "userId": "USER_ID"})",
         "/interstitialAdUnitId: expected 16 lowercase hexadecimal digits"},
        {"missing user id", R"({"sdkKey": ")" + key + R"(", "interstitialAdUnitId": "0123456789abcdef",
             "rewardedAdUnitId": "fedcba9876543210", "bannerAdUnitId": "00112233445566ff"})",
         "/userId: missing; expected a text that is not empty"},
        {"unknown setting", R"({"sdkKey": ")" + key + "\"" + rest + R"(, "sdkKy": 1})",
         "config/ads.json:/sdkKy: unknown member \"sdkKy\"; expected one of \"sdkKey\", "
         "\"interstitialAdUnitId\""},
        {"unknown setting with a slash", R"({"sdkKey": ")" + key + "\"" + rest + R"(, "ad/unit": 1})",
         "config/ads.json:/ad~1unit: unknown member \"ad/unit\""},
    };
    for (const Case& c : cases) {
        // The cases share one content folder, so without this the "no file" case would depend on
        // its place in the table.
        std::filesystem::remove(content_.Root() / "config/ads.json");
        if (!c.text.empty())
            content_.Write("config/ads.json", c.text);
        WriteScene("loading", R"([{"name": "Ads", "components": [{"type": "AppLovinInit"}]}])");
        LocalAdNetwork& network = Prepare();
        // Capturing begins before Start, so errors logged during start-up are in the count below.
        LogCapture log;
        Start();
        Simulate(2);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.expected)) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Error), 2u)
            << c.name << ": the settings error once, then the SDK's refusal";
        EXPECT_FALSE(network.IsInitialized()) << c.name;
        EXPECT_EQ(AppLovinInit::instance->Interstitial()->adUnitId, "")
            << c.name << ": nothing of the file is used";
        // The key from its third character on is common to the full, the shortened and the altered
        // key, so one search finds an echo of each.
        for (const LogEntry& e : log.Entries())
            EXPECT_EQ(e.text.find(key.substr(2)), std::string::npos) << c.name << ": " << e.text;
        if (c.text.empty())
            continue; // validate checks the files there are
        LoadErrors errors = ContentValidator::ValidateAll(content_.Root());
        ASSERT_FALSE(errors.empty()) << c.name << ": validate finds the error";
        // Only the first error is compared, so the settings fault has to come ahead of anything
        // else validate finds.
        EXPECT_NE(errors.front().ToString().find(c.expected), std::string::npos) << errors.front().ToString();
    }
}

} // namespace
