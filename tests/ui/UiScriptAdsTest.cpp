#include "ads/AdSettings.h"
#include "ads/AppLovinInit.h"
#include "flow/FlowFixture.h"
#include "flow/PublicParams.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "ui/UiScript.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The ad flows of the scene "game" on the local test network of the real settings.
class UiScriptAdsTest : public testing_support::FlowFixture {
public:
    // Boots and waits until the network has loaded both formats.
    void BootWithAds() {
        Boot();
        Simulate(2.0f);
        ASSERT_TRUE(Network().IsInterstitialReady(Settings().interstitialAdUnitId));
        ASSERT_TRUE(Network().IsRewardedAdReady(Settings().rewardedAdUnitId));
    }
    static LocalAdNetwork& Network() { return LocalAdNetwork::Get(); }
    static const AdSettings& Settings() { return *AdSettings::Current(); }
    std::string Shown() { return Network().ShownAdUnit(); }
    void CloseAd() {
        Button* close = Network().CloseButton();
        ASSERT_NE(close, nullptr) << "no close control on the screen";
        Tap(close->GetNode());
    }
    // Watches a shown ad to its end and closes it.
    void WatchAndClose() {
        const auto& s = Network().GetSettings();
        Simulate(std::max(s.interstitialSeconds, s.rewardedSeconds) + 0.1f);
        CloseAd();
    }
    // Runs frames until the game time reaches t; a shown ad stops game time, so the frames are bounded.
    void SimulateUntil(double t) {
        for (int frames = 0; Time::GameTime() < t; ++frames) {
            ASSERT_LT(frames, 60 * 60) << "game time stands still at " << Time::GameTime();
            Frame();
        }
    }
    int Count(const std::string& event) {
        int n = 0;
        for (const Event& e : events)
            n += e.first == event;
        return n;
    }
};

// Interstitials are spaced 30 s apart by game time, which stands still while an ad covers the game; the level
// is made again only once the ad has closed.
TEST_F(UiScriptAdsTest, RestartsAskForAnInterstitialAtMostOncePer30Seconds) {
    BootWithAds();
    const double t0 = Time::GameTime();
    const Node* level = Manager().CurrentLevel();
    Ui().OnRestart(false);
    Simulate(0.32f);
    ASSERT_EQ(Shown(), Settings().interstitialAdUnitId);
    const double covered = Time::GameTime();
    Simulate(1.0f);
    EXPECT_EQ(Time::GameTime(), covered) << "game time waits for the ad";
    EXPECT_EQ(Manager().CurrentLevel(), level) << "the level is not made again under the ad";
    WatchAndClose();
    Simulate(0.3f);
    EXPECT_NE(Manager().CurrentLevel(), level);
    EXPECT_EQ(Count("Interstitial ad complete"), 1);

    struct Step {
        double at;
        bool shows;
    };
    for (Step s : {Step{10, false}, Step{31, true}}) {
        SCOPED_TRACE(s.at);
        SimulateUntil(t0 + s.at);
        Ui().OnRestart(false);
        Simulate(0.32f);
        EXPECT_EQ(Shown(), s.shows ? Settings().interstitialAdUnitId : "");
        if (s.shows)
            WatchAndClose();
        Simulate(0.5f);
    }
}

TEST_F(UiScriptAdsTest, ARewardedAdJustBeforeARestartSuppressesItsInterstitial) {
    BootWithAds();
    Simulate(1.0f); // the restart below comes well after the start
    Ui().OnBuyPopup();
    Frame();
    ASSERT_EQ(Shown(), Settings().rewardedAdUnitId);
    WatchAndClose();
    Simulate(5.0f);
    Ui().OnRestart(false);
    Simulate(0.6f);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Count("Interstitial ad complete"), 0);
}

// Each rewarded flow reports its press, then pays once when the ad's reward is earned.
TEST_F(UiScriptAdsTest, RewardedFlowsPayOncePerShow) {
    struct Case {
        const char* name;
        void (UiScript::*press)();
        const char* event;
        int coins;
        int item;
    };
    const Case cases[] = {
        {"coins", &UiScript::OnBuyPopup, "Press buy coins", UiScript::kBuyPopupCoins, 0},
        {"skin", &UiScript::OnGetSkin, "Press buy skin", 100,
         2}, // FreeCoins of the scene, and the third skin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSave("{}");
        events.clear();
        BootWithAds();
        const int coins = PublicParams::coins;
        const int stars = Manager().countStar;
        (Ui().*c.press)();
        EXPECT_EQ(Count(c.event), 1);
        Frame();
        ASSERT_EQ(Shown(), Settings().rewardedAdUnitId);
        EXPECT_EQ(PublicParams::coins, coins) << "nothing before the reward";
        WatchAndClose();
        Simulate(3.0f);
        EXPECT_EQ(Count("Rewarded ad complete"), 1);
        // A network that reports the same reward twice still pays once.
        const std::string& unit = Settings().rewardedAdUnitId;
        Network().Rewarded.OnAdReceivedRewardEvent.Invoke(unit, AdReward{"coins", 1}, AdInfo{unit, "", 0});
        EXPECT_EQ(PublicParams::coins, coins + c.coins);
        EXPECT_EQ(Manager().countStar, stars + 1);
        EXPECT_EQ(PublicParams::item, c.item);
        EXPECT_EQ(ReadSave()["coins"], coins + c.coins);
    }
}

// Without an ad service a 2-second stand-in shows, and the reward or completion still comes at its end.
TEST_F(UiScriptAdsTest, WithoutAnAdServiceThePlaceholderStandsInForTwoSeconds) {
    Boot();
    World::Destroy(AppLovinInit::instance->GetNode());
    Frame();
    ASSERT_FALSE(AppLovinInit::instance);
    const int coins = PublicParams::coins;
    const double pressed = Time::GameTime();
    Ui().OnBuyPopup();
    EXPECT_TRUE(Active(Ui().AdsPanel));
    Simulate(1.9f);
    EXPECT_TRUE(Active(Ui().AdsPanel));
    EXPECT_EQ(PublicParams::coins, coins);
    Simulate(0.2f);
    EXPECT_FALSE(Active(Ui().AdsPanel));
    EXPECT_EQ(PublicParams::coins, coins + UiScript::kBuyPopupCoins);
    EXPECT_NEAR(Ui().LastTimeAds(), pressed + UiScript::kAdsPanelSeconds + UiScript::kAdSpacing, 0.02);

    // The stand-in moves the interstitial gate on like an ad would.
    Ui().OnShowInterstitial();
    EXPECT_FALSE(Active(Ui().AdsPanel));
    SimulateUntil(Ui().LastTimeAds());
    Ui().OnShowInterstitial();
    EXPECT_TRUE(Active(Ui().AdsPanel));
}

} // namespace
