#include "platform/ads/AdSdk.h"

#include "platform/ads/LocalAdNetwork.h"

namespace platform {

// The build's SDK is the local test network.
AdSdk& AdSdk::Current() {
    return LocalAdNetwork::Get();
}

bool AdSdk::IsValidSdkKey(const std::string& sdkKey) {
    return LocalAdNetwork::IsValidSdkKey(sdkKey);
}

} // namespace platform
