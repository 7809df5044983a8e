#pragma once
#include "platform/ads/LocalAdNetwork.h"
#include "support/SceneFixture.h"

#include <string>

namespace testing_support {

// A real engine whose build list is "loading" then "other", with valid ad
// settings and a local ad network set to short delays; the test writes the
// scenes' nodes, adjusts the network and starts.
class AdFixture : public SceneFixture {
public:
    static constexpr const char* kKey =
        "Key0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_-0123456789abcdefghi";
    static constexpr const char* kInterstitial = "0123456789abcdef";
    static constexpr const char* kRewarded = "fedcba9876543210";
    static constexpr const char* kBanner = "00112233445566ff";

    AdFixture();
    // Writes a scene from its nodes (a JSON array).
    void WriteScene(const std::string& name, const std::string& nodes);
    // Makes the engine with its network set to the fixture's settings; Start loads the first scene.
    platform::LocalAdNetwork& Prepare();
    bool Start() { return GetEngine().Start(); }
    // A press and release at the centre of a button's rect, through the engine's input, and one frame
    // more for the notifications that follow.
    void Tap(const platform::Node& button);

    platform::LocalAdNetwork::Settings settings_;
};

} // namespace testing_support
