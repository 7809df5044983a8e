/*
 * Plays an ad SDK on the machine, driven by a clock that Animate advances. A load passes through
 * Load, a timer and FinishLoad, which takes the unit from Loading to Ready or back to Idle; Show
 * moves a ready unit to Showing, and CloseShownAd returns it to Idle. Both full-screen formats
 * share the one shown_ slot, so a second ad is refused while one is up. Banners keep slots of
 * their own and retry failed loads. Load results of started loads and the reward are raised
 * directly, while display, refusal and hide notices wait in notifications_ for Deliver.
 */
#include "platform/ads/LocalAdNetwork.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr size_t kSdkKeyLength = 86;
// Error codes of the kind mediation networks report.
constexpr int kNotInitializedCode = -5001;
constexpr int kNotReadyCode = -24;
constexpr int kDisplayFailedCode = -4205;
// Keeps the fill draws apart from the engine's own random sequence of the same seed.
constexpr uint64_t kSeedSalt = 0xad5eedull;

} // namespace

LocalAdNetwork::LocalAdNetwork(uint64_t seed) : EngineSystem(SystemPhase::Ads), random_(seed ^ kSeedSalt) {}

LocalAdNetwork& LocalAdNetwork::Get() {
    Engine& engine = Engine::Current();
    if (auto* network = engine.FindSystem<LocalAdNetwork>())
        return *network;
    return engine.AddSystem(std::make_unique<LocalAdNetwork>(engine.Config().seed));
}

bool LocalAdNetwork::IsValidSdkKey(const std::string& sdkKey) {
    auto allowed = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    };
    return sdkKey.size() == kSdkKeyLength && std::all_of(sdkKey.begin(), sdkKey.end(), allowed);
}

// Shows at most a quarter of the key: 86 characters give the first 4, 8 characters give 2, and
// fewer than 4 give none, so a short mistyped key is not logged whole.
std::string LocalAdNetwork::MaskedKey(const std::string& sdkKey) {
    return sdkKey.substr(0, std::min<size_t>(4, sdkKey.size() / 4)) + "… (" + std::to_string(sdkKey.size()) +
           " characters)";
}

// Appends to what is still queued, so repeated calls build one longer script for the unit.
void LocalAdNetwork::ScriptLoads(const std::string& adUnitId, const std::vector<LoadOutcome>& outcomes) {
    auto& script = scripts_[adUnitId];
    script.insert(script.end(), outcomes.begin(), outcomes.end());
}

void LocalAdNetwork::FailNextShow(const std::string& adUnitId) {
    failingShows_.insert(adUnitId);
}

void LocalAdNetwork::InitializeSdk() {
    if (!IsValidSdkKey(sdkKey_)) {
        Log::Error("Ad network: the SDK key " + MaskedKey(sdkKey_) + " is not valid; ads stay off");
        return;
    }
    // A second call during the delay must not start another timer, or the initialised event would
    // be raised twice.
    if (initializing_)
        return;
    initializing_ = true;
    // The key and user id are read when the timer fires, so a user id set during the delay still
    // reaches the log line. The flags change before the event, so a listener can start loading at
    // once.
    After(settings_.initDelay, [this] {
        initializing_ = false;
        initialized_ = true;
        Log::Info("Ad network initialised: " + std::string(kNetworkName) + ", SDK key " + MaskedKey(sdkKey_) +
                  ", user " + userId_);
        OnSdkInitializedEvent.Invoke({kNetworkName, true});
    });
}

// The format is fixed while an ad is loading, ready or showing; an idle unit takes the format of
// the new request. FinishLoad relies on this to raise its events on the right format.
LocalAdNetwork::Unit& LocalAdNetwork::UnitFor(const std::string& adUnitId, Format format) {
    auto [it, added] = units_.try_emplace(adUnitId, Unit{format});
    if (added || it->second.state == State::Idle)
        it->second.format = format;
    return it->second;
}

// The format has to match too: a unit loaded as an interstitial is not ready as a rewarded ad.
bool LocalAdNetwork::IsReady(const std::string& adUnitId, Format format) const {
    auto it = units_.find(adUnitId);
    return initialized_ && it != units_.end() && it->second.format == format &&
           it->second.state == State::Ready;
}

bool LocalAdNetwork::IsInterstitialReady(const std::string& adUnitId) const {
    return IsReady(adUnitId, Format::Interstitial);
}

bool LocalAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
    return IsReady(adUnitId, Format::Rewarded);
}

// A negative delay counts as zero. Even then the action waits for a RunTimers pass, and one added
// by a running timer waits for the next frame's pass.
void LocalAdNetwork::After(double seconds, std::function<void()> action) {
    timers_.push_back({now_ + std::max(0.0, seconds), std::move(action)});
}

bool LocalAdNetwork::DrawFill(const std::string& adUnitId) {
    // A scripted outcome is used up here without a random draw, so scripting one unit does not
    // shift the fill sequence of the others.
    if (auto it = scripts_.find(adUnitId); it != scripts_.end() && !it->second.empty()) {
        LoadOutcome outcome = it->second.front();
        it->second.pop_front();
        return outcome == LoadOutcome::Fill;
    }
    // A draw in [0, 1), so that a fill rate of 1 always fills and 0 never does.
    return double(random_.NextUint()) / 4294967296.0 < settings_.fillRate;
}

void LocalAdNetwork::Load(const std::string& adUnitId, Format format) {
    // Recorded before the checks, so requests that are refused or ignored show up in LoadRequests
    // as well.
    loadRequests_.push_back({adUnitId, now_});
    if (!initialized_) {
        // Queued rather than raised here, so the caller's Load returns before its listener hears
        // of the failure. A listener that loads again at once therefore cannot recurse.
        Notify([this, adUnitId, format] {
            Events(format).OnAdLoadFailedEvent.Invoke(adUnitId,
                                                      {kNotInitializedCode, "The SDK is not initialised"});
        });
        return;
    }
    Unit& unit = UnitFor(adUnitId, format);
    // A unit holds one ad: a load while one is loading, ready or on screen changes nothing.
    if (unit.state != State::Idle)
        return;
    unit.state = State::Loading;
    After(settings_.loadDelay, [this, adUnitId] { FinishLoad(adUnitId); });
}

// Runs from the timer set in Load. The unit is sure to be found because entries of units_ are
// never erased. The state changes before the event, so a listener may show the ad or request a new
// load straight away.
void LocalAdNetwork::FinishLoad(const std::string& adUnitId) {
    Unit& unit = units_.at(adUnitId);
    FullscreenAdEvents& events = Events(unit.format);
    if (DrawFill(adUnitId)) {
        unit.state = State::Ready;
        events.OnAdLoadedEvent.Invoke(adUnitId, Info(adUnitId));
    } else {
        unit.state = State::Idle;
        events.OnAdLoadFailedEvent.Invoke(adUnitId, {kNoFillCode, "No fill"});
    }
}

void LocalAdNetwork::ShowInterstitial(const std::string& adUnitId, const std::string&, const std::string&) {
    Show(adUnitId, Format::Interstitial);
}

void LocalAdNetwork::ShowRewardedAd(const std::string& adUnitId, const std::string&, const std::string&) {
    Show(adUnitId, Format::Rewarded);
}

void LocalAdNetwork::FailShow(const std::string& adUnitId, Format format, const AdError& error) {
    Notify([this, adUnitId, format, error] {
        Events(format).OnAdDisplayFailedEvent.Invoke(adUnitId, error, Info(adUnitId));
    });
}

void LocalAdNetwork::Show(const std::string& adUnitId, Format format) {
    // A refused show leaves the unit's state alone and does not use up a failure set by
    // FailNextShow, since that is looked at only for a ready ad.
    if (shown_ || !IsReady(adUnitId, format)) {
        FailShow(adUnitId, format, {kNotReadyCode, "The ad is not ready"});
        return;
    }
    Unit& unit = units_.at(adUnitId);
    // erase returns 1 if the unit was marked, so the test and the removal are one step and a
    // single show fails. The unit goes back to Idle and needs a new load.
    if (failingShows_.erase(adUnitId)) {
        unit.state = State::Idle;
        FailShow(adUnitId, format, {kDisplayFailedCode, "The ad failed to display"});
        return;
    }
    unit.state = State::Showing;
    const bool rewarded = format == Format::Rewarded;
    // Filled in before the view is built because Countdown reads shown_. The time scale is saved
    // here, ahead of the call that sets it to 0, so that closing can restore the game's own value.
    shown_.emplace(Shown{adUnitId,
                         format,
                         rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds,
                         false,
                         Time::TimeScale(),
                         {}});
    shown_->view.Build(
        rewarded ? "Test rewarded ad" : "Test interstitial",
        [this, adUnitId, format] { Events(format).OnAdClickedEvent.Invoke(adUnitId, Info(adUnitId)); },
        [this] { CloseShownAd(); });
    // A rewarded ad can be closed from the start, giving up the reward; an interstitial hides its
    // close control until the countdown ends.
    shown_->view.Update(Countdown(), rewarded);
    // The ad covers the game: its time stands still until the ad closes.
    Time::SetTimeScale(0);
    Notify([this, adUnitId, format] {
        Events(format).OnAdDisplayedEvent.Invoke(adUnitId, Info(adUnitId));
        Events(format).OnAdRevenuePaidEvent.Invoke(adUnitId, Info(adUnitId));
    });
}

std::string LocalAdNetwork::Countdown() const {
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only when the time has run out. An
    // interstitial then shows no text.
    const int seconds = int(std::ceil(std::max(0.0f, shown_->remaining)));
    if (shown_->format == Format::Interstitial)
        return seconds > 0 ? std::to_string(seconds) : "";
    return shown_->rewarded ? "Reward earned" : "Reward in " + std::to_string(seconds) + " s";
}

void LocalAdNetwork::UpdateShownAd(float dt) {
    if (!shown_)
        return;
    if (!shown_->view.Exists()) {
        // Something destroyed the ad's nodes: the ad is over all the same.
        CloseShownAd();
        return;
    }
    shown_->remaining -= dt;
    if (shown_->format == Format::Rewarded && shown_->remaining <= 0 && !shown_->rewarded) {
        shown_->rewarded = true;
        // Copied because a listener of the reward may close the ad, which empties shown_; the
        // check after the event is there for the same reason. The rewarded flag is set first, so
        // the reward is given once per ad.
        const std::string unitId = shown_->adUnitId;
        Rewarded.OnAdReceivedRewardEvent.Invoke(unitId, {"coins", 1}, Info(unitId));
        if (!shown_)
            return;
    }
    shown_->view.Update(Countdown(), shown_->format == Format::Rewarded || shown_->remaining <= 0);
}

void LocalAdNetwork::CloseShownAd() {
    if (!shown_)
        return;
    // The id and format are copied before shown_ is reset, as the notice needs them afterwards.
    // The unit is Idle by the time the hidden event is delivered, so a listener can load the next
    // ad from it. The time scale returns to its value before the ad, which need not be 1.
    const std::string adUnitId = shown_->adUnitId;
    const Format format = shown_->format;
    Time::SetTimeScale(shown_->scaleBefore);
    shown_->view.Destroy();
    shown_.reset();
    units_.at(adUnitId).state = State::Idle;
    Notify([this, adUnitId, format] { Events(format).OnAdHiddenEvent.Invoke(adUnitId, Info(adUnitId)); });
}

void LocalAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    BannerSlot& banner = banners_[adUnitId];
    banner.position = position;
    LoadBanner(adUnitId);
}

void LocalAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, const glm::vec4& color) {
    banners_[adUnitId].background = color;
}

// Needs an existing slot, as at throws for an unknown unit. A banner that is loading or loaded is
// left alone, so repeated CreateBanner calls and retry timers do not stack up loads.
void LocalAdNetwork::LoadBanner(const std::string& adUnitId) {
    BannerSlot& banner = banners_.at(adUnitId);
    if (banner.loading || banner.loaded)
        return;
    loadRequests_.push_back({adUnitId, now_});
    banner.loading = true;
    After(settings_.loadDelay, [this, adUnitId] { FinishBannerLoad(adUnitId); });
}

void LocalAdNetwork::FinishBannerLoad(const std::string& adUnitId) {
    BannerSlot& banner = banners_.at(adUnitId);
    banner.loading = false;
    // Initialisation is checked when the load ends, not when it starts. With the default delays, a
    // banner requested together with InitializeSdk can fill: the SDK is up at 0.5 s and the load
    // ends at 1 s.
    if (initialized_ && DrawFill(adUnitId)) {
        banner.loaded = true;
        banner.view.SetLoaded(true);
        Banner.OnAdLoadedEvent.Invoke(adUnitId, Info(adUnitId));
        return;
    }
    Banner.OnAdLoadFailedEvent.Invoke(
        adUnitId, initialized_ ? AdError{kNoFillCode, "No fill"}
                               : AdError{kNotInitializedCode, "The SDK is not initialised"});
    // Keeps trying until a load fills; loading is already false here, so LoadBanner accepts the
    // retry.
    After(settings_.bannerRetrySeconds, [this, adUnitId] { LoadBanner(adUnitId); });
}

void LocalAdNetwork::ShowBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) {
        Log::Warning("Ad network: no banner was created for the unit " + adUnitId);
        return;
    }
    BannerSlot& banner = it->second;
    banner.shown = true;
    // Counts requests, not builds: asking for a banner that is already up still adds one.
    banner.showRequests++;
    if (banner.view.Exists())
        return;
    banner.view.Build(banner.position, banner.background,
                      [this, adUnitId] { Banner.OnAdClickedEvent.Invoke(adUnitId, Info(adUnitId)); });
    // The load may have finished before the view existed, so the new view is told the state held
    // in the slot.
    banner.view.SetLoaded(banner.loaded);
}

bool LocalAdNetwork::IsBannerShown(const std::string& adUnitId) const {
    auto it = banners_.find(adUnitId);
    return it != banners_.end() && it->second.shown && it->second.view.Exists();
}

int LocalAdNetwork::BannerShowRequests(const std::string& adUnitId) const {
    auto it = banners_.find(adUnitId);
    return it == banners_.end() ? 0 : it->second.showRequests;
}

// Due timers are moved out of timers_ before any runs, because an action may add timers and so
// reallocate the vector. They run by due time, with equal times in the order they were added: a
// frame from 0.9 to 1.3 runs a timer due at 1.0 before one due at 1.2.
void LocalAdNetwork::RunTimers() {
    std::vector<Timer> due;
    auto split = std::stable_partition(timers_.begin(), timers_.end(),
                                       [this](const Timer& t) { return t.dueAt > now_; });
    std::move(split, timers_.end(), std::back_inserter(due));
    timers_.erase(split, timers_.end());
    std::stable_sort(due.begin(), due.end(),
                     [](const Timer& a, const Timer& b) { return a.dueAt < b.dueAt; });
    for (Timer& timer : due)
        timer.action();
}

void LocalAdNetwork::Deliver() {
    // Notifications raised while delivering wait for the next frame.
    std::vector<std::function<void()>> notifications;
    notifications.swap(notifications_);
    for (auto& notification : notifications)
        notification();
}

void LocalAdNetwork::Animate(float) {
    // Ads run on real time: game time stands still while one covers the game.
    const float dt = Time::UnscaledDeltaTime();
    // The clock moves first so that timers see this frame's time. Deliver comes last, so notices
    // raised by the timers or the shown ad go out in the same frame.
    now_ += dt;
    RunTimers();
    UpdateShownAd(dt);
    Deliver();
}

} // namespace platform
