#include "ads/InterstitialAds.h"

#include "ads/AdRetry.h"
#include "ads/AdSettings.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/services/Services.h"

using namespace platform;

SR_REFLECT(InterstitialAds) {
    t.Field("adUnitId", &InterstitialAds::adUnitId)
        .Field("retryAttempt", &InterstitialAds::retryAttempt)
        .Operation("LoadInterstitial", &InterstitialAds::LoadInterstitial);
}

InterstitialAds::InterstitialAds() {
    // A type made outside a running game (content checks) has no settings to read.
    if (Engine::HasCurrent())
        adUnitId = AdSettings::Current()->interstitialAdUnitId;
}

void InterstitialAds::InitializeInterstitialAds() {
    FullscreenAdEvents& events = AdSdk::Current().Interstitial;
    events.OnAdLoadedEvent.Subscribe(*this,
                                     [this](auto& id, auto& info) { OnInterstitialLoadedEvent(id, info); });
    events.OnAdLoadFailedEvent.Subscribe(
        *this, [this](auto& id, auto& error) { OnInterstitialLoadFailedEvent(id, error); });
    events.OnAdDisplayedEvent.Subscribe(
        *this, [this](auto& id, auto& info) { OnInterstitialDisplayedEvent(id, info); });
    events.OnAdClickedEvent.Subscribe(*this,
                                      [this](auto& id, auto& info) { OnInterstitialClickedEvent(id, info); });
    events.OnAdHiddenEvent.Subscribe(*this,
                                     [this](auto& id, auto& info) { OnInterstitialHiddenEvent(id, info); });
    events.OnAdDisplayFailedEvent.Subscribe(*this, [this](auto& id, auto& error, auto& info) {
        OnInterstitialAdFailedToDisplayEvent(id, error, info);
    });
    LoadInterstitial();
}

void InterstitialAds::LoadInterstitial() {
    AdSdk::Current().LoadInterstitial(adUnitId);
}

void InterstitialAds::ShowInterstitial(std::function<void()> action) {
    onComplete = std::move(action);
    AdSdk& sdk = AdSdk::Current();
    if (sdk.IsInterstitialReady(adUnitId))
        sdk.ShowInterstitial(adUnitId);
    else
        Log::Error("No load interstitial");
}

void InterstitialAds::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
    retryAttempt = 0;
}

void InterstitialAds::OnInterstitialLoadFailedEvent(const std::string&, const AdError&) {
    retryAttempt++;
    Invoke("LoadInterstitial", AdRetry::Delay(retryAttempt));
}

void InterstitialAds::OnInterstitialDisplayedEvent(const std::string&, const AdInfo&) {}

void InterstitialAds::OnInterstitialClickedEvent(const std::string&, const AdInfo&) {}

void InterstitialAds::OnInterstitialHiddenEvent(const std::string&, const AdInfo&) {
    // An empty action would throw here; callers always give one, so an empty one simply does nothing.
    if (onComplete)
        onComplete();
    Analytics& analytics = Services::Get().analytics;
    analytics.ReportEvent("Interstitial ad complete");
    analytics.SendBuffer();
    LoadInterstitial();
}

void InterstitialAds::OnInterstitialAdFailedToDisplayEvent(const std::string&, const AdError&,
                                                           const AdInfo&) {
    LoadInterstitial();
}
