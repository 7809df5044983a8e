#pragma once
#include "ads/FullscreenAds.h"
#include "platform/ads/AdInfo.h"

#include <functional>
#include <string>

namespace platform {
template <class T> struct Reflect;
}

// The interstitial format: loads one ad ahead, retries failed loads with an
// exponential back-off, and runs the caller's action when a shown ad closes.
class InterstitialAds : public FullscreenAds {
public:
    InterstitialAds();

    // Subscribes to the SDK's interstitial notifications and loads the first ad (the wrapper calls it).
    void InitializeInterstitialAds();
    // Shows the loaded ad; onComplete runs when it closes. Without a loaded ad it logs an error and
    // onComplete never runs for this request.
    void ShowInterstitial(std::function<void()> onComplete);

private:
    template <class T> friend struct platform::Reflect;

    void LoadInterstitial();
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
};
