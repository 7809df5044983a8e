#pragma once
#include "ads/FullscreenAds.h"
#include "platform/ads/AdInfo.h"
#include "platform/ads/AdReward.h"

#include <functional>
#include <string>

namespace platform {
template <class T> struct Reflect;
}

// The rewarded format: loads one ad ahead, retries failed loads with an
// exponential back-off, and runs the caller's action when the player has
// earned the reward. Closing the ad earlier runs nothing of the caller's.
class RewardAds : public FullscreenAds {
public:
    RewardAds();

    // Subscribes to the SDK's rewarded notifications and loads the first ad (the wrapper calls it).
    void InitializeRewardedAds();
    // Shows the loaded ad; onComplete runs when the reward is earned. Without a loaded ad it logs an
    // error and onComplete does not run.
    void ShowRewardAd(std::function<void()> onComplete);

private:
    template <class T> friend struct platform::Reflect;

    void LoadRewardedAd();
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const platform::AdReward& reward,
                                         const platform::AdInfo& adInfo);
};
