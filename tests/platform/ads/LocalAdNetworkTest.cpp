/*
 * Tests an ad network that runs inside the engine, by calling it as a game would and comparing the
 * events it sends. A test starts the engine, attaches a recorder component, initialises with a
 * key, then loads, shows and closes ads while simulated time passes. Loads and shows report
 * through later events and not inside the call, so a frame or the load delay has to pass before
 * the recorder is read. Settings are changed before Ready(), which prepares the network and
 * attaches a new recorder.
 */
#include "platform/ads/LocalAdNetwork.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "support/AdFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Hears every notification of the network, as "Kind unit" lines.
class AdRecorder : public Component {
public:
    void Listen(AdSdk& sdk) {
        sdk.OnSdkInitializedEvent.AddListener(
            *this, [this](auto& c) { heard.push_back("Initialized " + c.networkName); });
        Hear(sdk.Interstitial, "Interstitial");
        Hear(sdk.Rewarded, "Rewarded");
        sdk.Banner.OnAdLoadedEvent.AddListener(
            *this, [this](auto& id, auto&) { heard.push_back("BannerLoaded " + id); });
        // A banner failure line ends with the error code, which the lines of the fullscreen
        // formats leave out.
        sdk.Banner.OnAdLoadFailedEvent.AddListener(*this, [this](auto& id, auto& e) {
            heard.push_back("BannerLoadFailed " + id + " " + std::to_string(e.code));
        });
    }
    // Finds a line anywhere in the list, for events that others may follow; a check of
    // heard.back() also fixes the order.
    bool Heard(const std::string& line) const {
        return std::find(heard.begin(), heard.end(), line) != heard.end();
    }

    std::vector<std::string> heard;

private:
    void Hear(FullscreenAdEvents& events, const std::string& format) {
        // Builds a handler for one kind of event. The handler captures format and kind by value,
        // since it outlives this call, and its trailing auto&&... takes whatever arguments an
        // event sends after the unit id, so the same code fits all seven events.
        auto line = [this, format](const std::string& kind) {
            return [this, format, kind](const std::string& id, auto&&...) {
                heard.push_back(format + kind + " " + id);
            };
        };
        events.OnAdLoadedEvent.AddListener(*this, line("Loaded"));
        events.OnAdLoadFailedEvent.AddListener(*this, line("LoadFailed"));
        events.OnAdDisplayedEvent.AddListener(*this, line("Displayed"));
        events.OnAdClickedEvent.AddListener(*this, line("Clicked"));
        events.OnAdHiddenEvent.AddListener(*this, line("Hidden"));
        events.OnAdDisplayFailedEvent.AddListener(*this, line("DisplayFailed"));
        events.OnAdReceivedRewardEvent.AddListener(*this, line("Reward"));
    }
};

class LocalAdNetworkTest : public testing_support::AdFixture {
public:
    // A started engine with an initialised network and a recorder.
    LocalAdNetwork& Ready() {
        LocalAdNetwork& network = Prepare();
        Start();
        // The recorder is a component on a node, so it needs the started world. It listens before
        // initialisation, so that event is recorded too.
        recorder_ = World::CreateNode("recorder")->AddComponent<AdRecorder>();
        recorder_->Listen(network);
        network.SetSdkKey(kKey);
        network.InitializeSdk();
        // Runs a little longer than the delay, so the network is initialised on return.
        Simulate(settings_.initDelay + 0.05f);
        return network;
    }
    // Reads the recorder of the latest Ready(); an earlier one is no longer looked at.
    const std::vector<std::string>& Heard() const { return recorder_->heard; }

    AdRecorder* recorder_ = nullptr;
};

TEST_F(LocalAdNetworkTest, InitialisesAfterItsDelayAndNeverLogsTheKey) {
    LocalAdNetwork& network = Prepare();
    Start();
    LogCapture log;
    auto* recorder = World::CreateNode("recorder")->AddComponent<AdRecorder>();
    recorder->Listen(network);
    network.SetSdkKey(kKey);
    network.InitializeSdk();
    // The state is checked at 0.4 and 0.6 s, on both sides of the delay.
    Simulate(0.4f);
    EXPECT_FALSE(network.IsInitialized());
    Simulate(0.2f);
    EXPECT_TRUE(network.IsInitialized());
    EXPECT_EQ(recorder->heard, std::vector<std::string>{"Initialized Local test network"});
    // The log may show the key in masked form and no other: the masked text must be there, and the
    // full key in no entry.
    EXPECT_TRUE(log.Contains(LogLevel::Info, LocalAdNetwork::MaskedKey(kKey)));
    for (const LogEntry& e : log.Entries())
        EXPECT_EQ(e.text.find(kKey), std::string::npos) << e.text;
}

TEST_F(LocalAdNetworkTest, AKeyOfTheWrongFormLeavesAdsOff) {
    // One key is empty, one is a character short, and one has the right length but ends in an
    // exclamation mark.
    const std::string kBadKeys[] = {"", std::string(kKey).substr(1), std::string(kKey).substr(1) + "!"};
    for (const std::string& key : kBadKeys) {
        LocalAdNetwork& network = Prepare();
        Start();
        LogCapture log;
        network.SetSdkKey(key);
        network.InitializeSdk();
        network.LoadInterstitial(kInterstitial);
        Simulate(2);
        EXPECT_FALSE(network.IsInitialized()) << key;
        EXPECT_FALSE(network.IsInterstitialReady(kInterstitial));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is not valid; ads stay off"));
        for (const LogEntry& e : log.Entries()) {
            // find() reports an empty string in any text, so very short keys are left out of this
            // check.
            if (key.size() > 4) {
                EXPECT_EQ(e.text.find(key), std::string::npos) << e.text;
            }
        }
    }
}

// Loads end after the delay in a fill or a no-fill: scripted outcomes first, then the fill rate.
TEST_F(LocalAdNetworkTest, LoadsEndAsScriptedThenByFillRate) {
    using O = LocalAdNetwork::LoadOutcome;
    struct Case {
        const char* name;
        float fillRate;
        std::vector<O> script;
        std::vector<bool> ready; // after each of three loads
    };
    // Scripted outcomes are used up one per load before the fill rate counts: with NoFill, Fill
    // and a rate of 1, the first load fails, the second fills and the third fills by the rate. In
    // the last case the script covers all three loads, so the rate of 0 has no effect.
    const Case cases[] = {
        {"always fills", 1, {}, {true, true, true}},
        {"never fills", 0, {}, {false, false, false}},
        {"script before fill rate", 1, {O::NoFill, O::Fill}, {false, true, true}},
        {"script against fill rate", 0, {O::Fill, O::NoFill, O::Fill}, {true, false, true}},
    };
    for (const Case& c : cases) {
        settings_.fillRate = c.fillRate;
        LocalAdNetwork& network = Ready();
        network.ScriptLoads(kRewarded, c.script);
        for (bool ready : c.ready) {
            network.LoadRewardedAd(kRewarded);
            // 0.4 s is short of the load delay and 0.55 s is past it.
            Simulate(0.4f);
            EXPECT_FALSE(network.IsRewardedAdReady(kRewarded)) << c.name << ": loaded before the delay";
            Simulate(0.15f);
            EXPECT_EQ(network.IsRewardedAdReady(kRewarded), ready) << c.name;
            EXPECT_EQ(recorder_->heard.back(),
                      (ready ? "RewardedLoaded " : "RewardedLoadFailed ") + std::string(kRewarded))
                << c.name;
            if (ready) { // shown and closed early, so the next load starts from nothing
                // A rewarded ad has its close button as soon as the call returns, so the tap needs
                // no frame in between.
                network.ShowRewardedAd(kRewarded, "", "");
                Tap(*network.CloseButton()->NodeHandle());
            }
        }
    }
}

// A share of loads near the fill rate fills, the same loads in every run of the same seed.
TEST_F(LocalAdNetworkTest, TheFillRateDecidesTheShareOfFills) {
    settings_.fillRate = 0.3f;
    std::vector<bool> runs[2];
    for (std::vector<bool>& filled : runs) {
        LocalAdNetwork& network = Ready();
        // Each unit has its own load, so all 200 run at once and one wait covers them.
        for (int i = 0; i < 200; ++i)
            network.LoadInterstitial("unit" + std::to_string(i));
        Simulate(0.6f);
        for (int i = 0; i < 200; ++i)
            filled.push_back(network.IsInterstitialReady("unit" + std::to_string(i)));
    }
    const auto fills = std::count(runs[0].begin(), runs[0].end(), true);
    // 200 loads at 0.3 give 60 on average with a spread of about 6.5, so 40 to 80 allows three
    // times that.
    EXPECT_GT(fills, 40);
    EXPECT_LT(fills, 80);
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(LocalAdNetworkTest, ALoadBeforeInitialisationFails) {
    LocalAdNetwork& network = Prepare();
    Start();
    auto* recorder = World::CreateNode("recorder")->AddComponent<AdRecorder>();
    recorder->Listen(network);
    // InitializeSdk() has not been called, so the load fails; the failure comes with the next
    // frame and does not wait for the load delay.
    network.LoadInterstitial(kInterstitial);
    EXPECT_TRUE(recorder->heard.empty()) << "delivered inside the call";
    Frame();
    EXPECT_TRUE(recorder->Heard("InterstitialLoadFailed " + std::string(kInterstitial)));
}

// An interstitial stops game time, offers its close control after the countdown and ends in hidden.
TEST_F(LocalAdNetworkTest, AnInterstitialCoversTheGameUntilClosed) {
    LocalAdNetwork& network = Ready();
    network.LoadInterstitial(kInterstitial);
    Simulate(0.6f);
    ASSERT_TRUE(network.IsInterstitialReady(kInterstitial));
    // A scale other than 1 shows that closing restores the earlier value and does not just set 1.
    Time::SetTimeScale(0.5f);
    network.ShowInterstitial(kInterstitial, "", "");
    EXPECT_EQ(Heard().back(), "InterstitialLoaded " + std::string(kInterstitial))
        << "delivered inside the call";
    const double gameTime = Time::GameTime();
    Frame();
    EXPECT_TRUE(recorder_->Heard("InterstitialDisplayed " + std::string(kInterstitial)));
    EXPECT_EQ(network.ShownAdUnit(), kInterstitial);
    EXPECT_EQ(network.ShownAd()->CountdownText(), "2");
    EXPECT_EQ(network.CloseButton(), nullptr);
    // The countdown of 2 s goes on while game time stands still, so it does not depend on the time
    // scale: no button at 1.9 s, one at 2.1.
    Simulate(1.9f);
    EXPECT_EQ(network.CloseButton(), nullptr);
    Simulate(0.2f);
    ASSERT_NE(network.CloseButton(), nullptr);
    EXPECT_EQ(Time::GameTime(), gameTime);
    Tap(*network.CloseButton()->NodeHandle());
    EXPECT_EQ(network.ShownAdUnit(), "");
    EXPECT_EQ(Heard().back(), "InterstitialHidden " + std::string(kInterstitial));
    EXPECT_EQ(Time::TimeScale(), 0.5f);
    // A shown ad is used up; the next show needs a new load.
    EXPECT_FALSE(network.IsInterstitialReady(kInterstitial));
    Simulate(0.1f);
    EXPECT_GT(Time::GameTime(), gameTime);
}

// A press on the ad itself is a click; the ad stays.
TEST_F(LocalAdNetworkTest, APressOnTheAdIsAClick) {
    LocalAdNetwork& network = Ready();
    network.LoadInterstitial(kInterstitial);
    Simulate(0.6f);
    network.ShowInterstitial(kInterstitial, "", "");
    Frame();
    // The tap comes before the countdown ends, so there is no close button yet to take it.
    Tap(*network.ShownAd()->Root()->FindChild("Cover"));
    Frame();
    EXPECT_TRUE(recorder_->Heard("InterstitialClicked " + std::string(kInterstitial)));
    EXPECT_EQ(network.ShownAdUnit(), kInterstitial);
}

TEST_F(LocalAdNetworkTest, ARewardedAdGrantsOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        float watch;
        bool rewarded;
    };
    // The reward needs the full watch time, which lies between 2.8 and 3.1 s.
    const Case cases[] = {
        {"closed at once", 0, false}, {"closed just early", 2.8f, false}, {"watched", 3.1f, true}};
    for (const Case& c : cases) {
        LocalAdNetwork& network = Ready();
        network.LoadRewardedAd(kRewarded);
        Simulate(0.6f);
        network.ShowRewardedAd(kRewarded, "", "");
        Frame();
        Simulate(c.watch);
        ASSERT_NE(network.CloseButton(), nullptr) << c.name << ": a rewarded ad can be closed at any time";
        Tap(*network.CloseButton()->NodeHandle());
        EXPECT_EQ(recorder_->Heard("RewardedReward " + std::string(kRewarded)), c.rewarded) << c.name;
        // Hidden comes last in every case, so a reward is sent before it.
        EXPECT_EQ(Heard().back(), "RewardedHidden " + std::string(kRewarded)) << c.name;
    }
}

// Display failures: a show without a ready ad, a second ad over a shown one, a scripted failure.
TEST_F(LocalAdNetworkTest, ShowsThatCannotDisplayFail) {
    LocalAdNetwork& network = Ready();
    network.ShowInterstitial(kInterstitial, "", "");
    Frame();
    EXPECT_EQ(Heard().back(), "InterstitialDisplayFailed " + std::string(kInterstitial));

    // Both ads load together; the rewarded one stays ready for the last part below.
    network.LoadInterstitial(kInterstitial);
    network.LoadRewardedAd(kRewarded);
    Simulate(0.6f);
    network.FailNextShow(kInterstitial);
    network.ShowInterstitial(kInterstitial, "", "");
    Frame();
    EXPECT_EQ(Heard().back(), "InterstitialDisplayFailed " + std::string(kInterstitial));
    EXPECT_FALSE(network.IsInterstitialReady(kInterstitial)) << "a failed display loses its ad";
    EXPECT_EQ(network.ShownAdUnit(), "");

    // The failed display used up the interstitial, so it is loaded again.
    network.LoadInterstitial(kInterstitial);
    Simulate(0.6f);
    network.ShowRewardedAd(kRewarded, "", "");
    // The rewarded ad already holds the screen, even within the same frame, so this show is
    // refused.
    network.ShowInterstitial(kInterstitial, "", "");
    Frame();
    EXPECT_EQ(network.ShownAdUnit(), kRewarded);
    EXPECT_TRUE(recorder_->Heard("InterstitialDisplayFailed " + std::string(kInterstitial)));
    EXPECT_TRUE(network.IsInterstitialReady(kInterstitial)) << "the ad not shown stays ready";
}

// Nodes of the shown ad destroyed from outside end the ad as a close would.
TEST_F(LocalAdNetworkTest, AnAdWhoseNodesAreDestroyedIsHidden) {
    LocalAdNetwork& network = Ready();
    network.LoadInterstitial(kInterstitial);
    Simulate(0.6f);
    network.ShowInterstitial(kInterstitial, "", "");
    Frame();
    World::Destroy(*network.ShownAd()->Root());
    // Two frames give the nodes time to go and the network time to notice and report it.
    Frame();
    Frame();
    EXPECT_EQ(network.ShownAdUnit(), "");
    // Time runs again, as it does after a tap on the close button.
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Heard().back(), "InterstitialHidden " + std::string(kInterstitial));
}

TEST_F(LocalAdNetworkTest, ABannerShowsOnlyWhenAsked) {
    settings_.fillRate = 0;
    LocalAdNetwork& network = Ready();
    // The outcomes are set before CreateBanner(), which starts the first load itself. With a fill
    // rate of 0 the banner can load by the scripted Fill alone.
    network.ScriptLoads(kBanner, {LocalAdNetwork::LoadOutcome::NoFill, LocalAdNetwork::LoadOutcome::Fill});
    network.CreateBanner(kBanner, BannerPosition::BottomCenter);
    Simulate(0.6f);
    EXPECT_EQ(Heard().back(), "BannerLoadFailed " + std::string(kBanner) + " 204");
    EXPECT_FALSE(network.IsBannerShown(kBanner));
    // Covers the wait before the retry and then the load delay.
    Simulate(settings_.bannerRetrySeconds + 0.6f);
    EXPECT_EQ(Heard().back(), "BannerLoaded " + std::string(kBanner)) << "a failed banner tries again";
    network.ShowBanner(kBanner);
    Frame();
    EXPECT_TRUE(network.IsBannerShown(kBanner));
    World::LoadScene("other");
    Frame();
    EXPECT_TRUE(network.IsBannerShown(kBanner)) << "the banner survives scene loads";
}

} // namespace
