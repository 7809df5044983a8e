#pragma once
#include "platform/ads/AdError.h"
#include "platform/ads/AdInfo.h"
#include "platform/scene/Component.h"

#include <string>

// The banner format: a banner at the bottom centre on an opaque black
// background, made when the SDK is ready and shown on request.
class BannerAds : public platform::Component {
public:
    // Takes the ad unit identifier from the ad settings.
    BannerAds();

    // Creates the banner, hidden, and subscribes to its notifications (the wrapper calls it).
    void InitializeBannerAds();
    // Asks the SDK to show the banner.
    void ShowBanner();
    const std::string& AdUnitId() const { return bannerAdUnitId; }

private:
    void OnBannerAdLoadedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnBannerAdLoadFailedEvent(const std::string& adUnitId, const platform::AdError& errorInfo);
    void OnBannerAdClickedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnBannerAdExpandedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnBannerAdCollapsedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);

    std::string bannerAdUnitId;
};
