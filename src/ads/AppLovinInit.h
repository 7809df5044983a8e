#pragma once
#include "ads/BannerAds.h"
#include "ads/InterstitialAds.h"
#include "ads/RewardAds.h"
#include "platform/ads/AdSdkConfiguration.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

#include <functional>

namespace platform {
template <class T> struct Reflect;
}

// The game's one entry to the ad SDK, on a node that survives scene loads.
// When its node is created it adds the three ad formats and initialises the
// SDK; once the SDK is ready it sets the formats up. A further wrapper node
// destroys itself and leaves the first one working.
class AppLovinInit : public platform::Component {
public:
    // The live wrapper; absent while none exists.
    static inline platform::Handle<AppLovinInit> instance;

    void Awake() override;

    // Shows an interstitial; onComplete runs when it closes (never when none is loaded).
    void ShowInterstitial(std::function<void()> onComplete);
    // Shows a rewarded ad; onComplete runs when the reward is earned (never when none is loaded).
    void ShowRewardAd(std::function<void()> onComplete);
    // Shows the banner the first time; later calls do nothing. Bound to controls, no code calls it.
    void ShowBanner();

    InterstitialAds* Interstitial() const { return interstitialAds.Get(); }
    RewardAds* Rewarded() const { return rewardAds.Get(); }
    BannerAds* Banner() const { return bannerAds.Get(); }

private:
    template <class T> friend struct platform::Reflect;

    void OnSdkInitialized(const platform::AdSdkConfiguration& configuration);

    platform::Handle<InterstitialAds> interstitialAds;
    platform::Handle<RewardAds> rewardAds;
    platform::Handle<BannerAds> bannerAds;
    bool isShowBanner = false;
};
