/*
 * Brings the ads up in two steps. Awake claims the shared instance, adds the three format
 * components and starts the SDK; the SDK's initialised event then reaches OnSdkInitialized, which
 * lets each format subscribe and create or load its ad. The Show methods forward through the
 * handles and do nothing when the component is gone.
 */
#include "ads/AppLovinInit.h"

#include "ads/AdSettings.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/scene/Node.h"

using namespace platform;

SR_REFLECT(AppLovinInit) {
    t.Field("interstitialAds", &AppLovinInit::interstitialAds)
        .Field("rewardAds", &AppLovinInit::rewardAds)
        .Field("bannerAds", &AppLovinInit::bannerAds)
        .Operation("ShowBanner", &AppLovinInit::ShowBanner);
}

void AppLovinInit::Awake() {
    // An empty handle tests false, so only a second wrapper is destroyed; returning here keeps it
    // from adding formats or starting the SDK again.
    if (instance && instance.Get() != this) {
        World::Destroy(GetNode());
        return;
    }
    instance = this;
    World::DontDestroyOnLoad(GetNode());

    Node& node = GetNode();
    interstitialAds = node.AddComponent<InterstitialAds>();
    rewardAds = node.AddComponent<RewardAds>();
    bannerAds = node.AddComponent<BannerAds>();

    AdSdk& sdk = AdSdk::Current();
    // The listener goes on before InitializeSdk, so the event is not missed even if it comes
    // during that call.
    sdk.OnSdkInitializedEvent.AddListener(*this,
                                          [this](auto& configuration) { OnSdkInitialized(configuration); });
    std::shared_ptr<const AdSettings> settings = AdSettings::Current();
    sdk.SetSdkKey(settings->sdkKey);
    sdk.SetUserId(settings->userId);
    sdk.InitializeSdk();
}

// Every delivery sets the formats up again, as the SDK's initialisation contract has it.
void AppLovinInit::OnSdkInitialized(const AdSdkConfiguration&) {
    if (InterstitialAds* ads = interstitialAds.Get())
        ads->InitializeInterstitialAds();
    if (RewardAds* ads = rewardAds.Get())
        ads->InitializeRewardedAds();
    if (BannerAds* ads = bannerAds.Get())
        ads->InitializeBannerAds();
}

void AppLovinInit::ShowInterstitial(std::function<void()> onComplete) {
    if (InterstitialAds* ads = interstitialAds.Get())
        ads->ShowInterstitial(std::move(onComplete));
}

void AppLovinInit::ShowRewardAd(std::function<void()> onComplete) {
    if (RewardAds* ads = rewardAds.Get())
        ads->ShowRewardAd(std::move(onComplete));
}

void AppLovinInit::ShowBanner() {
    if (isShowBanner)
        return;
    // Set even when the banner component is gone, so one call uses up the request either way.
    isShowBanner = true;
    if (BannerAds* ads = bannerAds.Get())
        ads->ShowBanner();
}
