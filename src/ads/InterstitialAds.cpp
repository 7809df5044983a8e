/*
 * Gives FullscreenAds the interstitial's settings field, SDK calls and messages, and adds what
 * follows a closed ad: the caller's action, an analytics event and the next load.
 * InitializeInterstitialAds starts this loop.
 */
#include "ads/InterstitialAds.h"

#include "ads/AdSettings.h"
#include "platform/data/TypeBuilder.h"
#include "platform/services/Services.h"

using namespace platform;

SR_REFLECT(InterstitialAds) {
    // The operation's name must equal loadOperation in kInterstitialCalls, because RetryLoad
    // schedules the load by that text.
    t.Base<FullscreenAds>().Operation("LoadInterstitial", &InterstitialAds::LoadInterstitial);
}

namespace {

// The values are matched to the fields of Calls by position, so a field added or moved there must
// be followed here.
constexpr FullscreenAds::Calls kInterstitialCalls{&AdSettings::interstitialAdUnitId,
                                                  &AdSdk::Interstitial,
                                                  &AdSdk::LoadInterstitial,
                                                  &AdSdk::IsInterstitialReady,
                                                  &AdSdk::ShowInterstitial,
                                                  "LoadInterstitial",
                                                  "No load interstitial"};

} // namespace

InterstitialAds::InterstitialAds() : FullscreenAds(kInterstitialCalls) {}

void InterstitialAds::InitializeInterstitialAds() {
    Listen().OnAdHiddenEvent.AddListener(
        *this, [this](auto& id, auto& info) { OnInterstitialHiddenEvent(id, info); });
    // Loading comes after the listeners are on, so the outcome of the first load is not missed.
    LoadInterstitial();
}

void InterstitialAds::LoadInterstitial() {
    LoadAd();
}

void InterstitialAds::ShowInterstitial(std::function<void()> action) {
    ShowIfReady(std::move(action));
}

void InterstitialAds::OnInterstitialHiddenEvent(const std::string&, const AdInfo&) {
    // An empty action would throw here; callers always give one, so an empty one simply does nothing.
    if (onComplete)
        onComplete();
    Analytics& analytics = Services::Get().analytics;
    analytics.ReportEvent("Interstitial ad complete");
    analytics.SendBuffer();
    // The ad just closed is used up, so the next one is loaded now, ahead of the next request.
    LoadInterstitial();
}
