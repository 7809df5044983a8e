/*
 * Drives the AppLovinInit wrapper against LocalAdNetwork and checks loading, retries, callbacks,
 * analytics events and the pause of game time. Most tests call Run to reach the state with the
 * first ads loaded, then Show and Close to act as the player. Load behaviour is read from the
 * network's record of requests, while the order of action and event is read from a listener that
 * looks at the run counter. Simulated time moves only through Frame and Simulate, so each wait is
 * spelled out in the test.
 */
#include "ads/AppLovinInit.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/scene/Node.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "support/AdFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace platform;
using O = LocalAdNetwork::LoadOutcome;

namespace {

const char* kWrapperScene = R"([{"name": "Ads", "components": [{"type": "AppLovinInit"}]}])";

class AppLovinInitTest : public testing_support::AdFixture {
public:
    // The wrapper of the scene "loading", started, its SDK initialised and the first ads loaded.
    LocalAdNetwork& Run() {
        // The scene has to be written before Start, and the network prepared before the wrapper
        // asks it for ads.
        WriteScene("loading", kWrapperScene);
        LocalAdNetwork& network = Prepare();
        Start();
        // Initialisation and the first load follow one another, so their delays add up; the extra
        // 0.1 s is a margin for whole frames.
        Simulate(settings_.initDelay + settings_.loadDelay + 0.1f);
        return network;
    }
    // Dereferences the handle unchecked, so a wrapper must have been started first.
    AppLovinInit& Wrapper() { return *AppLovinInit::instance; }
    // Load requests of a unit, by the network's clock.
    std::vector<double> Requests(const std::string& unit) {
        // Times keep the order of the network's record, so the difference of two neighbours is the
        // gap between a request and the next one for the same unit.
        std::vector<double> times;
        for (const auto& r : LocalAdNetwork::Get().LoadRequests())
            if (r.adUnitId == unit)
                times.push_back(r.time);
        return times;
    }
    // Shows the ad of a format with an action that counts its runs.
    void Show(bool rewarded, int& runs) {
        // The action holds a reference to runs, so the caller's counter must outlive the ad, not
        // just this call.
        auto action = [&runs] { ++runs; };
        rewarded ? Wrapper().ShowRewardAd(action) : Wrapper().ShowInterstitial(action);
        Frame();
    }
    void Close() {
        Button* close = LocalAdNetwork::Get().CloseButton();
        // A failed ASSERT leaves only Close, not the test that called it; the test goes on with
        // the ad still open.
        ASSERT_NE(close, nullptr);
        Tap(*close->NodeHandle());
    }
    std::string EventLog() {
        std::ifstream file(Services::Get().analytics.LogPath());
        std::stringstream text;
        // A missing log file gives an empty text, so a search in it fails instead of the read.
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(AppLovinInitTest, StartsTheSdkAndLoadsBothFormats) {
    // Run is not used here because the test has to look at the wrapper before the SDK is ready.
    WriteScene("loading", kWrapperScene);
    LocalAdNetwork& network = Prepare();
    Start();
    ASSERT_TRUE(AppLovinInit::instance);
    AppLovinInit& wrapper = Wrapper();
    ASSERT_TRUE(wrapper.Interstitial() && wrapper.Rewarded() && wrapper.Banner());
    EXPECT_EQ(wrapper.Interstitial()->adUnitId, kInterstitial);
    EXPECT_EQ(wrapper.Rewarded()->adUnitId, kRewarded);
    EXPECT_EQ(wrapper.Banner()->AdUnitId(), kBanner);
    EXPECT_EQ(network.UserId(), "USER_ID");
    // Nothing loads before the SDK is ready: a request then takes the not-ready path.
    LogCapture log;
    int runs = 0;
    // The refused request must not be remembered: runs is still 0 at the end, after both ads have
    // loaded.
    Show(false, runs);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No load interstitial"));
    EXPECT_TRUE(network.LoadRequests().empty());
    Simulate(settings_.initDelay + settings_.loadDelay + 0.1f);
    EXPECT_TRUE(network.IsInterstitialReady(kInterstitial));
    EXPECT_TRUE(network.IsRewardedAdReady(kRewarded));
    EXPECT_FALSE(network.IsBannerShown(kBanner)) << "the banner waits for ShowBanner";
    EXPECT_EQ(runs, 0);
}

// The wrapper survives scene loads; a further wrapper node destroys itself and the first keeps its ads.
TEST_F(AppLovinInitTest, ASecondWrapperLeavesTheFirstInPlace) {
    WriteScene("other", kWrapperScene);
    LocalAdNetwork& network = Run();
    AppLovinInit* first = &Wrapper();
    // Taken after the first loads, so a second wrapper that started loading of its own would raise
    // the count.
    const size_t requests = network.LoadRequests().size();
    World::LoadScene("other");
    Simulate(2);
    EXPECT_EQ(AppLovinInit::instance.Get(), first);
    EXPECT_EQ(World::FindObjectsOfType<AppLovinInit>().size(), 1u);
    EXPECT_EQ(network.LoadRequests().size(), requests);
    EXPECT_TRUE(network.IsInterstitialReady(kInterstitial));
    EXPECT_TRUE(network.IsRewardedAdReady(kRewarded));
}

// Waits before each retry, for runs of load failures; a display failure reloads at once.
TEST_F(AppLovinInitTest, FailedLoadsRetryWithExponentialBackOff) {
    struct Case {
        const char* name;
        std::vector<O> script;
        // The next show fails to display after the load of this index, -1 for none.
        int failShowAfter;
        std::vector<double> waits;
    };
    // In the first case requests 0 and 1 fail and wait 2 and 4 s, and request 2 fills. Its ad
    // fails to display, so request 3 follows without a wait; that one fails and waits 2 s again,
    // because the successful load has reset the back-off. In the second case the wait doubles up
    // to 64 s and then stays there.
    const Case cases[] = {
        {"two failures, a success, a failure",
         {O::NoFill, O::NoFill, O::Fill, O::NoFill, O::Fill},
         2,
         {2, 4, 2}},
        {"eight failures", std::vector<O>(8, O::NoFill), -1, {2, 4, 8, 16, 32, 64, 64, 64}},
    };
    for (bool rewarded : {false, true})
        for (const Case& c : cases) {
            const std::string unit = rewarded ? kRewarded : kInterstitial;
            WriteScene("loading", kWrapperScene);
            LocalAdNetwork& network = Prepare();
            network.ScriptLoads(unit, c.script);
            // Armed before Start, but it takes effect only at the next show, which the loop below
            // makes once the chosen load is ready.
            if (c.failShowAfter >= 0)
                network.FailNextShow(unit);
            Start();
            double total = 0;
            // Each failed attempt costs its wait plus the load that failed. The loop below runs 2
            // s longer to make room for what the sum leaves out, such as the initialisation.
            for (double w : c.waits)
                total += w + settings_.loadDelay;
            for (float t = 0; t < total + 2; t += 0.5f) {
                Simulate(0.5f, 0.05f);
                // The count of requests picks the moment: with failShowAfter 2 it is 3 until the
                // failed display triggers a reload, so the ad is shown just once.
                if (c.failShowAfter >= 0 && Requests(unit).size() == size_t(c.failShowAfter + 1) &&
                    (rewarded ? network.IsRewardedAdReady(unit) : network.IsInterstitialReady(unit))) {
                    int runs = 0;
                    Show(rewarded, runs);
                    EXPECT_EQ(runs, 0) << c.name << ": a display failure calls nothing back";
                }
            }
            const std::vector<double> times = Requests(unit);
            std::vector<double> waits;
            // A wait needs the request after it, so eight failures take nine requests to measure.
            // Requests beyond the script are ignored, and gaps after a fill are skipped because no
            // back-off belongs to them.
            for (size_t i = 0; i + 1 < times.size() && i < c.script.size(); ++i)
                if (c.script[i] == O::NoFill)
                    waits.push_back(times[i + 1] - times[i] - settings_.loadDelay);
            ASSERT_EQ(waits.size(), c.waits.size()) << c.name << (rewarded ? " (rewarded)" : "");
            // A request is made on a frame, not at the exact moment, so the waits are compared
            // with a tolerance of about two of the 0.05 s steps.
            for (size_t i = 0; i < waits.size(); ++i)
                EXPECT_NEAR(waits[i], c.waits[i], 0.11) << c.name << ", wait " << i;
            if (c.failShowAfter >= 0) {
                EXPECT_NEAR(times[c.failShowAfter + 1] - times[c.failShowAfter], settings_.loadDelay, 0.2)
                    << c.name << ": the display failure reloaded at once";
            }
        }
}

TEST_F(AppLovinInitTest, AClosedInterstitialCompletesReportsAndReloads) {
    LocalAdNetwork& network = Run();
    const size_t requests = Requests(kInterstitial).size();
    int runs = 0;
    Show(false, runs);
    // Even after its full time the ad completes nothing by itself; the action waits for the close
    // button.
    Simulate(settings_.interstitialSeconds);
    EXPECT_EQ(runs, 0);
    std::vector<std::string> events;
    // The listener reads runs at the moment of the event, which records whether the action had
    // already run. For an interstitial the action comes first, then the event.
    Services::Get().analytics.AddListener([&](const std::string& name, const std::string&) {
        events.push_back(name + (runs ? " after the action" : " before the action"));
    });
    Close();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(events, std::vector<std::string>{"Interstitial ad complete after the action"});
    EXPECT_EQ(Services::Get().analytics.BufferedCount(), 0u) << "the event is sent at once";
    EXPECT_NE(EventLog().find("\"event\":\"Interstitial ad complete\""), std::string::npos);
    // Checked with no time simulated since the close, so the reload is requested in the course of
    // closing.
    EXPECT_EQ(Requests(kInterstitial).size(), requests + 1);
    Simulate(settings_.loadDelay + 0.1f);
    EXPECT_TRUE(network.IsInterstitialReady(kInterstitial));
}

TEST_F(AppLovinInitTest, ARewardedAdRunsTheActionOnlyWhenEarned) {
    struct Case {
        const char* name;
        float watch;
        int runs;
        std::vector<std::string> events;
    };
    // The order is the reverse of the interstitial's: the event is sent while runs is still 0, and
    // the action follows. Leaving after 1 s gives neither.
    const Case cases[] = {
        {"closed early", 1, 0, {}},
        {"watched to the end", 3.1f, 1, {"Rewarded ad complete before the action"}},
    };
    for (const Case& c : cases) {
        LocalAdNetwork& network = Run();
        LogCapture log;
        int runs = 0;
        std::vector<std::string> events;
        Services::Get().analytics.AddListener([&](const std::string& name, const std::string&) {
            events.push_back(name + (runs ? " after the action" : " before the action"));
        });
        // Counted after Run, so that only the reload after closing adds to it.
        const size_t requests = Requests(kRewarded).size();
        Show(true, runs);
        Simulate(c.watch);
        Close();
        EXPECT_EQ(runs, c.runs) << c.name;
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Hidden reward")) << c.name;
        EXPECT_EQ(Requests(kRewarded).size(), requests + 1) << c.name << ": a new ad loads";
        if (c.runs) {
            EXPECT_NE(EventLog().find("\"event\":\"Rewarded ad complete\""), std::string::npos);
        }
        Simulate(settings_.loadDelay + 0.1f);
        EXPECT_TRUE(network.IsRewardedAdReady(kRewarded)) << c.name;
    }
}

// A request without a loaded ad logs an error and never calls back, yet its action replaces the stored one.
TEST_F(AppLovinInitTest, ARequestWithoutAnAdReplacesTheAction) {
    Run();
    LogCapture log;
    int first = 0, second = 0;
    // This takes the one loaded ad, so the request below finds none ready and is refused while the
    // first ad is still on screen.
    Wrapper().ShowRewardAd([&first] { ++first; });
    Frame();
    Wrapper().ShowRewardAd([&second] { ++second; });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No load reward"));
    Simulate(3.1f);
    // Closing the ad opened for the first request runs the second action, the one stored last.
    Close();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AppLovinInitTest, NoAdMeansNoCallback) {
    // Set before Run, so that the very first loads already come back without an ad.
    settings_.fillRate = 0;
    Run();
    LogCapture log;
    int interstitial = 0, rewarded = 0;
    Show(false, interstitial);
    Show(true, rewarded);
    // Long enough for the back-off waits of 2, 4, 8, 16 and 32 s, 62 s together without the load
    // delays, so retries are covered as well as the first refusal.
    Simulate(70);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No load interstitial"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No load reward"));
    EXPECT_EQ(interstitial + rewarded, 0);
    EXPECT_EQ(Services::Get().analytics.BufferedCount(), 0u);
}

TEST_F(AppLovinInitTest, TheBannerShowsOnceWhenAsked) {
    LocalAdNetwork& network = Run();
    Wrapper().ShowBanner();
    Wrapper().ShowBanner();
    Frame();
    EXPECT_TRUE(network.IsBannerShown(kBanner));
    // The network counts requests, not visible banners, so the second ShowBanner has to stop
    // inside the wrapper.
    EXPECT_EQ(network.BannerShowRequests(kBanner), 1);
}

TEST_F(AppLovinInitTest, GameTimeStopsWhileAnAdIsShown) {
    Run();
    int runs = 0;
    Show(false, runs);
    // Read after Show has run its frame, when the ad is already up; the clock must then not move
    // at all, hence the exact comparison.
    const double before = Time::GameTime();
    Simulate(settings_.interstitialSeconds + 1);
    EXPECT_EQ(Time::GameTime(), before);
    Close();
    // Game time has to resume after the close, so a pause that is never lifted fails here.
    Simulate(0.5f);
    EXPECT_GT(Time::GameTime(), before);
}

} // namespace
