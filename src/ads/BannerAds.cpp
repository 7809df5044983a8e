/*
 * Creates a banner for the ad unit read at construction and shows it on request; both calls name
 * it to the SDK by that identifier. AppLovinInit calls InitializeBannerAds from the SDK's
 * initialised event. The notifications are forwarded to handlers with empty bodies, so nothing
 * here reacts to them.
 */
#include "ads/BannerAds.h"

#include "ads/AdSettings.h"
#include "platform/ads/AdSdk.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"

using namespace platform;

// No member is reflected: the identifier comes from the ad settings in the constructor, not from
// content.
SR_REFLECT(BannerAds) {}

BannerAds::BannerAds() {
    // A type made outside a running game (content checks) has no settings to read.
    if (Engine::HasCurrent())
        bannerAdUnitId = AdSettings::Current()->bannerAdUnitId;
}

void BannerAds::InitializeBannerAds() {
    AdSdk& sdk = AdSdk::Current();
    sdk.CreateBanner(bannerAdUnitId, BannerPosition::BottomCenter);
    // The colour is set on a banner named by its identifier, so this follows CreateBanner.
    sdk.SetBannerBackgroundColor(bannerAdUnitId, {0, 0, 0, 1});
    BannerAdEvents& events = sdk.Banner;
    events.OnAdLoadedEvent.AddListener(*this,
                                       [this](auto& id, auto& info) { OnBannerAdLoadedEvent(id, info); });
    events.OnAdLoadFailedEvent.AddListener(
        *this, [this](auto& id, auto& error) { OnBannerAdLoadFailedEvent(id, error); });
    events.OnAdClickedEvent.AddListener(*this,
                                        [this](auto& id, auto& info) { OnBannerAdClickedEvent(id, info); });
    events.OnAdRevenuePaidEvent.AddListener(
        *this, [this](auto& id, auto& info) { OnBannerAdRevenuePaidEvent(id, info); });
    events.OnAdExpandedEvent.AddListener(*this,
                                         [this](auto& id, auto& info) { OnBannerAdExpandedEvent(id, info); });
    events.OnAdCollapsedEvent.AddListener(
        *this, [this](auto& id, auto& info) { OnBannerAdCollapsedEvent(id, info); });
}

void BannerAds::ShowBanner() {
    AdSdk::Current().ShowBanner(bannerAdUnitId);
}

void BannerAds::OnBannerAdLoadedEvent(const std::string&, const AdInfo&) {}

// A failed load schedules nothing here, unlike in FullscreenAds, where RetryLoad asks again after
// a delay.
void BannerAds::OnBannerAdLoadFailedEvent(const std::string&, const AdError&) {}

void BannerAds::OnBannerAdClickedEvent(const std::string&, const AdInfo&) {}

void BannerAds::OnBannerAdRevenuePaidEvent(const std::string&, const AdInfo&) {}

void BannerAds::OnBannerAdExpandedEvent(const std::string&, const AdInfo&) {}

void BannerAds::OnBannerAdCollapsedEvent(const std::string&, const AdInfo&) {}
