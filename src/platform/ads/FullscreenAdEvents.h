#pragma once
#include "platform/ads/AdError.h"
#include "platform/ads/AdInfo.h"
#include "platform/ads/AdReward.h"
#include "platform/core/WeakEvent.h"

#include <string>

namespace platform {

// The notifications of one full-screen format (interstitial or rewarded);
// every one passes the ad unit id first.
struct FullscreenAdEvents {
    using UnitId = const std::string&;

    WeakEvent<UnitId, const AdInfo&> OnAdLoadedEvent;
    WeakEvent<UnitId, const AdError&> OnAdLoadFailedEvent;
    WeakEvent<UnitId, const AdInfo&> OnAdDisplayedEvent;
    WeakEvent<UnitId, const AdInfo&> OnAdClickedEvent;
    WeakEvent<UnitId, const AdInfo&> OnAdRevenuePaidEvent;
    WeakEvent<UnitId, const AdInfo&> OnAdHiddenEvent;
    WeakEvent<UnitId, const AdError&, const AdInfo&> OnAdDisplayFailedEvent;
    // Rewarded ads only: the player has earned the reward.
    WeakEvent<UnitId, const AdReward&, const AdInfo&> OnAdReceivedRewardEvent;
};

} // namespace platform
