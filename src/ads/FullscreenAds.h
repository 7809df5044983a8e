#pragma once
#include "platform/ads/AdSdk.h"
#include "platform/scene/Component.h"

#include <functional>
#include <string>

class AdSettings;

namespace platform {
template <class T> struct Reflect;
}

// What the interstitial and rewarded formats share: one ad loaded ahead,
// failed loads retried with an exponential back-off under the format's
// reflected load operation, and an ad shown only when one is loaded.
class FullscreenAds : public platform::Component {
public:
    // How one format reaches its settings and the SDK.
    struct Calls {
        std::string AdSettings::*unitId;
        platform::FullscreenAdEvents platform::AdSdk::*events;
        void (platform::AdSdk::*load)(const std::string&);
        bool (platform::AdSdk::*isReady)(const std::string&) const;
        void (platform::AdSdk::*show)(const std::string&, const std::string&, const std::string&);
        // The reflected operation a retry schedules by name.
        const char* loadOperation;
        // Logged when an ad is asked for before one is loaded.
        const char* notLoaded;
    };

    std::string adUnitId;

protected:
    // Takes the ad unit identifier from the ad settings.
    explicit FullscreenAds(const Calls& calls);

    // Listens to the loaded, load-failed and display-failed notifications; returns the format's
    // notifications for the listeners of its own.
    platform::FullscreenAdEvents& Listen();
    void LoadAd();
    // Keeps the action in place of any earlier one and shows the loaded ad; without one it logs the
    // format's error.
    void ShowIfReady(std::function<void()> action);

    std::function<void()> onComplete;

private:
    template <class T> friend struct platform::Reflect;

    void RetryLoad();

    const Calls& calls_;
    int retryAttempt = 0;
};
