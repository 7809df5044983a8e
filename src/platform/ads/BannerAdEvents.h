#pragma once
#include "platform/ads/AdError.h"
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdInfo.h"

#include <string>

namespace platform {

// The notifications of banners; every one passes the ad unit id first.
struct BannerAdEvents {
    using UnitId = const std::string&;

    AdEvent<UnitId, const AdInfo&> OnAdLoadedEvent;
    AdEvent<UnitId, const AdError&> OnAdLoadFailedEvent;
    AdEvent<UnitId, const AdInfo&> OnAdClickedEvent;
    AdEvent<UnitId, const AdInfo&> OnAdRevenuePaidEvent;
    AdEvent<UnitId, const AdInfo&> OnAdExpandedEvent;
    AdEvent<UnitId, const AdInfo&> OnAdCollapsedEvent;
};

} // namespace platform
