#include "ads/AdSettings.h"
#include "support/ContentFuzz.h"

// The ad settings, read the way the ad wrapper reads them: a file with any
// error gives empty settings.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzzing::ContentFuzz fuzz(AdSettings::kPath);
    fuzz.Run(data, size, [](platform::ContentLibrary& content, platform::LoadErrors& errors) {
        auto s = content.Load<AdSettings>(fuzz.File(), errors);
        return s &&
               !(s->sdkKey + s->interstitialAdUnitId + s->rewardedAdUnitId + s->bannerAdUnitId + s->userId)
                    .empty();
    });
    return 0;
}
