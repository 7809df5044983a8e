#pragma once
#include "platform/ads/AdSdkConfiguration.h"
#include "platform/ads/BannerAdEvents.h"
#include "platform/ads/BannerPosition.h"
#include "platform/ads/FullscreenAdEvents.h"

#include <glm/vec4.hpp>
#include <string>

namespace platform {

// The ad-mediation SDK as the game reaches it: initialisation, interstitial,
// rewarded and banner ads by ad unit id. Every notification is delivered on
// the game thread, from the engine's frame, never from inside the call that
// caused it.
class AdSdk {
public:
    virtual ~AdSdk() = default;

    // The SDK of this build, for the current engine (made on first use).
    static AdSdk& Current();
    // An SDK key has the form the SDK of this build accepts; settings are checked against it before any SDK
    // is made.
    static bool IsValidSdkKey(const std::string& sdkKey);

    // Runs once the SDK is ready, once per initialisation.
    WeakEvent<const AdSdkConfiguration&> OnSdkInitializedEvent;
    FullscreenAdEvents Interstitial;
    FullscreenAdEvents Rewarded;
    BannerAdEvents Banner;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // Starts the initialisation; ends in OnSdkInitializedEvent.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    // Loads one interstitial; ends in a loaded or a load-failed notification.
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    // A loaded interstitial can be shown now.
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    // Shows the loaded interstitial; ends in hidden or display failed.
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "",
                                  const std::string& customData = "") = 0;

    // The same for rewarded ads; received reward comes when the player has earned it.
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "",
                                const std::string& customData = "") = 0;

    // Creates a banner (it loads, but stays hidden until ShowBanner).
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, const glm::vec4& color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
};

} // namespace platform
