/*
 * Builds an engine whose ad network answers after short set delays, and taps buttons through real
 * input. The constructor writes the project, the ad settings and two empty scenes; a test may
 * overwrite these and change settings_, then calls Prepare and Start before the first Tap.
 */
#include "support/AdFixture.h"

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

namespace testing_support {

using namespace platform;

AdFixture::AdFixture() {
    content_.Write("project.json", R"({"scenes": ["loading", "other"]})");
    content_.Write("config/ads.json",
                   std::string(R"({"sdkKey": ")") + kKey + R"(", "interstitialAdUnitId": ")" + kInterstitial +
                       R"(", "rewardedAdUnitId": ")" + kRewarded + R"(", "bannerAdUnitId": ")" + kBanner +
                       R"(", "userId": "USER_ID"})");
    WriteScene("loading", "[]");
    WriteScene("other", "[]");
    settings_.initDelay = 0.5f;
    settings_.loadDelay = 0.5f;
    settings_.interstitialSeconds = 2;
    settings_.rewardedSeconds = 3;
}

void AdFixture::WriteScene(const std::string& name, const std::string& nodes) {
    content_.Write("scenes/" + name + ".json", R"({"nodes": )" + nodes + "}");
}

LocalAdNetwork& AdFixture::Prepare() {
    EngineConfig config;
    config.contentDir = content_.Root();
    config.dataDir = dataDir_;
    engine_.reset(); // one engine at a time
    // Unlike StartEngine, this does not start the engine, so a test can still adjust the returned
    // network before the first scene loads.
    engine_ = std::make_unique<Engine>(config);
    LocalAdNetwork& network = LocalAdNetwork::Get();
    network.Configure(settings_);
    return network;
}

void AdFixture::Tap(const Node& button) {
    const RectTransform& rect = *button.GetComponent<RectTransform>();
    // Corners (100, 200) and (300, 260) give (200, 230).
    const glm::vec2 at = (rect.ScreenMin() + rect.ScreenMax()) * 0.5f;
    InputEvent down{InputEvent::Kind::PointerDown, at, ""};
    InputEvent up{InputEvent::Kind::PointerUp, at, ""};
    Frame(1.0f / 60.0f, {down});
    Frame(1.0f / 60.0f, {up});
    // The network delivers what the click caused in its next step.
    Frame();
}

} // namespace testing_support
