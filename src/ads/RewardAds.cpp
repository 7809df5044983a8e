#include "ads/RewardAds.h"

#include "ads/AdSettings.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/services/Services.h"

#include <utility>

using namespace platform;

SR_REFLECT(RewardAds) {
    t.Base<FullscreenAds>().Operation("LoadRewardedAd", &RewardAds::LoadRewardedAd);
}

namespace {

constexpr FullscreenAds::Calls kRewardedCalls{
    &AdSettings::rewardedAdUnitId, &AdSdk::Rewarded, &AdSdk::LoadRewardedAd, &AdSdk::IsRewardedAdReady,
    &AdSdk::ShowRewardedAd,        "LoadRewardedAd", "No load reward"};

} // namespace

RewardAds::RewardAds() : FullscreenAds(kRewardedCalls) {}

void RewardAds::InitializeRewardedAds() {
    FullscreenAdEvents& events = Listen();
    events.OnAdHiddenEvent.AddListener(*this,
                                       [this](auto& id, auto& info) { OnRewardedAdHiddenEvent(id, info); });
    events.OnAdReceivedRewardEvent.AddListener(*this, [this](auto& id, auto& reward, auto& info) {
        OnRewardedAdReceivedRewardEvent(id, reward, info);
    });
    LoadRewardedAd();
}

void RewardAds::LoadRewardedAd() {
    LoadAd();
}

void RewardAds::ShowRewardAd(std::function<void()> action) {
    ShowIfReady(std::move(action));
}

void RewardAds::OnRewardedAdHiddenEvent(const std::string&, const AdInfo&) {
    Log::Info("Hidden reward");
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
