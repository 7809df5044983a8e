/*
 * Runs the load, retry and show cycle of a format described by a table of member pointers, so one
 * body of code drives both formats. Listen wires it up: a loaded ad clears the failure count, a
 * failed load schedules another, and a failed display loads a new ad at once.
 */
#include "ads/FullscreenAds.h"

#include "ads/AdRetry.h"
#include "ads/AdSettings.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"

using namespace platform;

SR_REFLECT(FullscreenAds) {
    t.Field("adUnitId", &FullscreenAds::adUnitId).Field("retryAttempt", &FullscreenAds::retryAttempt);
}

// Only a reference to the table is kept, so it must outlive the component; the formats pass
// constants of static lifetime.
FullscreenAds::FullscreenAds(const Calls& calls) : calls_(calls) {
    // A type made outside a running game (content checks) has no settings to read.
    if (Engine::HasCurrent())
        adUnitId = (*AdSettings::Current()).*calls_.unitId;
}

FullscreenAdEvents& FullscreenAds::Listen() {
    FullscreenAdEvents& events = AdSdk::Current().*calls_.events;
    events.OnAdLoadedEvent.AddListener(*this, [this](auto&, auto&) { retryAttempt = 0; });
    events.OnAdLoadFailedEvent.AddListener(*this, [this](auto&, auto&) { RetryLoad(); });
    events.OnAdDisplayFailedEvent.AddListener(*this, [this](auto&, auto&, auto&) { LoadAd(); });
    return events;
}

void FullscreenAds::LoadAd() {
    (AdSdk::Current().*calls_.load)(adUnitId);
}

void FullscreenAds::RetryLoad() {
    // Counted before the delay is taken, so the first failure waits Delay(1) = 2 seconds and the
    // second 4.
    retryAttempt++;
    Invoke(calls_.loadOperation, AdRetry::Delay(retryAttempt));
}

void FullscreenAds::ShowIfReady(std::function<void()> action) {
    // Stored before the ad is shown, so the action is in place when the format's notifications
    // come.
    onComplete = std::move(action);
    AdSdk& sdk = AdSdk::Current();
    if ((sdk.*calls_.isReady)(adUnitId))
        (sdk.*calls_.show)(adUnitId, "", "");
    else
        Log::Error(calls_.notLoaded);
}
