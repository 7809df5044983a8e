#pragma once
#include "platform/ads/AdError.h"
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdInfo.h"
#include "platform/ads/AdReward.h"

#include <string>

namespace platform {

// The notifications of one full-screen format (interstitial or rewarded);
// every one passes the ad unit id first.
struct FullscreenAdEvents {
    using UnitId = const std::string&;

    AdEvent<UnitId, const AdInfo&> OnAdLoadedEvent;
    AdEvent<UnitId, const AdError&> OnAdLoadFailedEvent;
    AdEvent<UnitId, const AdInfo&> OnAdDisplayedEvent;
    AdEvent<UnitId, const AdInfo&> OnAdClickedEvent;
    AdEvent<UnitId, const AdInfo&> OnAdRevenuePaidEvent;
    AdEvent<UnitId, const AdInfo&> OnAdHiddenEvent;
    AdEvent<UnitId, const AdError&, const AdInfo&> OnAdDisplayFailedEvent;
    // Rewarded ads only: the player has earned the reward.
    AdEvent<UnitId, const AdReward&, const AdInfo&> OnAdReceivedRewardEvent;
};

} // namespace platform
