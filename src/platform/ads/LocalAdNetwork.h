#pragma once
#include "platform/ads/AdSdk.h"
#include "platform/ads/BannerAdView.h"
#include "platform/ads/FullscreenAdView.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Random.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

class Button;

// The ad SDK of this build: a test network on the machine. It initialises
// and loads after configurable delays, fills a configurable share of loads
// (drawn from its own seeded source, so the game's random sequence is not
// disturbed), shows full-screen ads with a countdown and a close control and
// a banner, all drawn with the UI toolkit. Tests script its load and display
// failures. Its clock is real (unscaled) time, and its notifications are
// delivered in its frame step. While a full-screen ad covers the game, game
// time stops. Owned by the engine as a system, made on first use.
class LocalAdNetwork final : public AdSdk, public EngineSystem {
public:
    // The network's behaviour.
    struct Settings {
        // Seconds from InitializeSdk to the initialised notification.
        float initDelay = 0.5f;
        // Seconds from a load request to its loaded or load-failed notification.
        float loadDelay = 1.0f;
        // Share of loads that fill, 0 to 1.
        float fillRate = 1.0f;
        // An interstitial's countdown; its close control shows at the end.
        float interstitialSeconds = 5.0f;
        // A rewarded ad's countdown; the reward is earned at the end, closing earlier forfeits it.
        float rewardedSeconds = 10.0f;
        // A banner whose load failed tries again after this long.
        float bannerRetrySeconds = 10.0f;
    };
    // What a scripted load ends in.
    enum class LoadOutcome { Fill, NoFill };
    // One load request, with the network's clock at the time.
    struct LoadRequest {
        std::string adUnitId;
        double time;
    };

    static constexpr const char* kNetworkName = "Local test network";
    static constexpr int kNoFillCode = 204;

    explicit LocalAdNetwork(uint64_t seed);
    // The network of the current engine.
    static LocalAdNetwork& Get();

    void Configure(const Settings& settings) { settings_ = settings; }
    const Settings& GetSettings() const { return settings_; }
    // The next loads of the unit end as given, in order, before the fill rate decides again.
    void ScriptLoads(const std::string& adUnitId, const std::vector<LoadOutcome>& outcomes);
    // The next show of the unit fails to display (its loaded ad is lost).
    void FailNextShow(const std::string& adUnitId);

    // An SDK key has the form the network accepts: 86 ASCII letters, digits, '-' or '_'.
    static bool IsValidSdkKey(const std::string& sdkKey);
    // The key as logs may show it: its first four characters and its length.
    static std::string MaskedKey(const std::string& sdkKey);

    // What tests and traces read.
    const std::vector<LoadRequest>& LoadRequests() const { return loadRequests_; }
    double Clock() const { return now_; }
    const std::string& UserId() const { return userId_; }
    // The unit of the full-screen ad on the screen, or empty.
    std::string ShownAdUnit() const { return shown_ ? shown_->adUnitId : ""; }
    const FullscreenAdView* ShownAd() const { return shown_ ? &shown_->view : nullptr; }
    // The close control of the shown ad while it can be pressed, or nullptr.
    Button* CloseButton() const { return shown_ ? shown_->view.CloseButton() : nullptr; }
    bool IsBannerShown(const std::string& adUnitId) const;
    // How often the game asked to show the unit's banner.
    int BannerShowRequests(const std::string& adUnitId) const;

    // AdSdk
    void SetSdkKey(const std::string& sdkKey) override { sdkKey_ = sdkKey; }
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }
    void LoadInterstitial(const std::string& adUnitId) override { Load(adUnitId, Format::Interstitial); }
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData) override;
    void LoadRewardedAd(const std::string& adUnitId) override { Load(adUnitId, Format::Rewarded); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override;
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, const glm::vec4& color) override;
    void ShowBanner(const std::string& adUnitId) override;

    // Advances the network's clock, the shown ad and the banners, and delivers the notifications.
    void Animate(float dt) override;

private:
    enum class Format { Interstitial, Rewarded };
    enum class State { Idle, Loading, Ready, Showing };
    struct Unit {
        Format format;
        State state = State::Idle;
    };
    struct Shown {
        std::string adUnitId;
        Format format;
        float remaining;
        bool rewarded = false;
        float scaleBefore;
        FullscreenAdView view;
    };
    struct BannerSlot {
        BannerPosition position = BannerPosition::BottomCenter;
        glm::vec4 background{0, 0, 0, 1};
        bool loading = false;
        bool loaded = false;
        bool shown = false;
        int showRequests = 0;
        BannerAdView view;
    };
    struct Timer {
        double dueAt;
        std::function<void()> action;
    };

    FullscreenAdEvents& Events(Format format) {
        return format == Format::Interstitial ? Interstitial : Rewarded;
    }
    AdInfo Info(const std::string& adUnitId) const { return {adUnitId, kNetworkName, 0}; }
    Unit& UnitFor(const std::string& adUnitId, Format format);
    bool IsReady(const std::string& adUnitId, Format format) const;
    void After(double seconds, std::function<void()> action);
    void Notify(std::function<void()> notification) { notifications_.push_back(std::move(notification)); }
    bool DrawFill(const std::string& adUnitId);

    void Load(const std::string& adUnitId, Format format);
    void FinishLoad(const std::string& adUnitId);
    void Show(const std::string& adUnitId, Format format);
    void FailShow(const std::string& adUnitId, Format format, const AdError& error);
    void UpdateShownAd(float dt);
    std::string Countdown() const;
    void CloseShownAd();
    void LoadBanner(const std::string& adUnitId);
    void FinishBannerLoad(const std::string& adUnitId);
    void RunTimers();
    void Deliver();

    Settings settings_;
    Random random_;
    std::string sdkKey_;
    std::string userId_;
    bool initialized_ = false;
    bool initializing_ = false;
    double now_ = 0;
    std::map<std::string, Unit> units_;
    std::map<std::string, BannerSlot> banners_;
    std::map<std::string, std::deque<LoadOutcome>> scripts_;
    std::set<std::string> failingShows_;
    std::optional<Shown> shown_;
    std::vector<Timer> timers_;
    std::vector<std::function<void()>> notifications_;
    std::vector<LoadRequest> loadRequests_;
};

} // namespace platform
