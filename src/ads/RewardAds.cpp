#include "ads/RewardAds.h"

#include "ads/AdRetry.h"
#include "ads/AdSettings.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/services/Services.h"

#include <utility>

using namespace platform;

SR_REFLECT(RewardAds) {
    t.Field("adUnitId", &RewardAds::adUnitId)
        .Field("retryAttempt", &RewardAds::retryAttempt)
        .Operation("LoadRewardedAd", &RewardAds::LoadRewardedAd);
}

RewardAds::RewardAds() {
    // A type made outside a running game (content checks) has no settings to read.
    if (Engine::HasCurrent())
        adUnitId = AdSettings::Current()->rewardedAdUnitId;
}

void RewardAds::InitializeRewardedAds() {
    FullscreenAdEvents& events = AdSdk::Current().Rewarded;
    events.OnAdLoadedEvent.Subscribe(*this,
                                     [this](auto& id, auto& info) { OnRewardedAdLoadedEvent(id, info); });
    events.OnAdLoadFailedEvent.Subscribe(
        *this, [this](auto& id, auto& error) { OnRewardedAdLoadFailedEvent(id, error); });
    events.OnAdDisplayedEvent.Subscribe(
        *this, [this](auto& id, auto& info) { OnRewardedAdDisplayedEvent(id, info); });
    events.OnAdClickedEvent.Subscribe(*this,
                                      [this](auto& id, auto& info) { OnRewardedAdClickedEvent(id, info); });
    events.OnAdRevenuePaidEvent.Subscribe(
        *this, [this](auto& id, auto& info) { OnRewardedAdRevenuePaidEvent(id, info); });
    events.OnAdHiddenEvent.Subscribe(*this,
                                     [this](auto& id, auto& info) { OnRewardedAdHiddenEvent(id, info); });
    events.OnAdDisplayFailedEvent.Subscribe(*this, [this](auto& id, auto& error, auto& info) {
        OnRewardedAdFailedToDisplayEvent(id, error, info);
    });
    events.OnAdReceivedRewardEvent.Subscribe(*this, [this](auto& id, auto& reward, auto& info) {
        OnRewardedAdReceivedRewardEvent(id, reward, info);
    });
    LoadRewardedAd();
}

void RewardAds::LoadRewardedAd() {
    AdSdk::Current().LoadRewardedAd(adUnitId);
}

void RewardAds::ShowRewardAd(std::function<void()> action) {
    onComplete = std::move(action);
    AdSdk& sdk = AdSdk::Current();
    if (sdk.IsRewardedAdReady(adUnitId))
        sdk.ShowRewardedAd(adUnitId);
    else
        Log::Error("No load reward");
}

void RewardAds::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
    retryAttempt = 0;
}

void RewardAds::OnRewardedAdLoadFailedEvent(const std::string&, const AdError&) {
    retryAttempt++;
    Invoke("LoadRewardedAd", AdRetry::Delay(retryAttempt));
}

void RewardAds::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {}

void RewardAds::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {}

void RewardAds::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo&) {}

void RewardAds::OnRewardedAdHiddenEvent(const std::string&, const AdInfo&) {
    Log::Info("Hidden reward");
    LoadRewardedAd();
}

void RewardAds::OnRewardedAdFailedToDisplayEvent(const std::string&, const AdError&, const AdInfo&) {
    LoadRewardedAd();
}

// What the reward is, is the caller's action alone: the network's label and amount are not used.
void RewardAds::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&, const AdInfo&) {
    Analytics& analytics = Services::Get().analytics;
    analytics.ReportEvent("Rewarded ad complete");
    analytics.SendBuffer();
    // The action is spent by its grant, so a network that reports one reward twice cannot pay it twice. An
    // empty action would throw here; callers always give one, so an empty one simply does nothing.
    if (std::function<void()> action = std::exchange(onComplete, nullptr))
        action();
}
