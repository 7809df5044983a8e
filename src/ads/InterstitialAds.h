#pragma once
#include "platform/ads/AdError.h"
#include "platform/ads/AdInfo.h"
#include "platform/scene/Component.h"

#include <functional>
#include <string>

namespace platform {
template <class T> struct Reflect;
}

// The interstitial format: loads one ad ahead, retries failed loads with an
// exponential back-off, and runs the caller's action when a shown ad closes.
class InterstitialAds : public platform::Component {
public:
    // Takes the ad unit identifier from the ad settings.
    InterstitialAds();

    std::string adUnitId;

    // Subscribes to the SDK's interstitial notifications and loads the first ad (the wrapper calls it).
    void InitializeInterstitialAds();
    // Shows the loaded ad; onComplete runs when it closes. Without a loaded ad it logs an error and
    // onComplete never runs for this request.
    void ShowInterstitial(std::function<void()> onComplete);
    int RetryAttempt() const { return retryAttempt; }

private:
    template <class T> friend struct platform::Reflect;

    void LoadInterstitial();
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const platform::AdError& errorInfo);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnInterstitialClickedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const platform::AdError& errorInfo,
                                              const platform::AdInfo& adInfo);

    int retryAttempt = 0;
    std::function<void()> onComplete;
};
