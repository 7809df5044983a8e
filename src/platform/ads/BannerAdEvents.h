#pragma once
#include "platform/ads/AdError.h"
#include "platform/ads/AdInfo.h"
#include "platform/core/WeakEvent.h"

#include <string>

namespace platform {

// The notifications of banners; every one passes the ad unit id first.
struct BannerAdEvents {
    using UnitId = const std::string&;

    WeakEvent<UnitId, const AdInfo&> OnAdLoadedEvent;
    WeakEvent<UnitId, const AdError&> OnAdLoadFailedEvent;
    WeakEvent<UnitId, const AdInfo&> OnAdClickedEvent;
    WeakEvent<UnitId, const AdInfo&> OnAdRevenuePaidEvent;
    WeakEvent<UnitId, const AdInfo&> OnAdExpandedEvent;
    WeakEvent<UnitId, const AdInfo&> OnAdCollapsedEvent;
};

} // namespace platform
