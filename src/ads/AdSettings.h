#pragma once
#include "platform/data/LoadError.h"

#include <memory>
#include <string>

namespace platform {
class ContentLibrary;
}

// The ad settings built into the game, read from content/config/ads.json:
// the SDK key, the three ad unit identifiers and the user identifier given to
// the SDK. A file with any error gives empty settings (and the errors are
// logged once); the SDK key never appears in an error or a log line.
class AdSettings {
public:
    static constexpr const char* kPath = "config/ads";

    std::string sdkKey;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string bannerAdUnitId;
    std::string userId;

    // The settings of the current engine's content folder, read on first use.
    static std::shared_ptr<const AdSettings> Current();

    static std::string AssetKind() { return "the ad settings"; }
    static std::shared_ptr<AdSettings> LoadAsset(const std::string& path, platform::ContentLibrary& content,
                                                 platform::LoadErrors& errors);
    const std::string& AssetPath() const { return path_; }

private:
    std::string path_;
};
