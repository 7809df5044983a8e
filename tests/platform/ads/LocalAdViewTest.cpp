/*
 * Renders the local ad network's views over an all-red game screen and reads the pixels back to
 * see what an ad covers. Start builds that screen, sets the network up with no delays and
 * initializes it; each test then asks for its ad, runs frames so that the view can appear, and
 * looks at the image. Red stands for the game showing through, so its count or place tells where
 * an ad is.
 */
#include "platform/ads/LocalAdNetwork.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A game screen all red, under the network's ads.
const char* kGameScreen = R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "red", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
        "sizeDelta": [0, 0]}}, {"type": "Image", "fields": {"color": [1, 0, 0, 1]}}]}]}])";
const glm::u8vec4 kRed{255, 0, 0, 255};
const char* kUnit = "0123456789abcdef";

class LocalAdViewTest : public testing_support::UiFixture {
public:
    LocalAdNetwork& Start() {
        StartUi(kGameScreen);
        LocalAdNetwork& network = LocalAdNetwork::Get();
        LocalAdNetwork::Settings settings;
        settings.initDelay = 0;
        settings.loadDelay = 0;
        settings.interstitialSeconds = 0.1f;
        network.Configure(settings);
        network.SetSdkKey(std::string(86, 'k'));
        network.InitializeSdk();
        Frame();
        return network;
    }
};

// A shown ad covers the game's whole screen; closed, it leaves the game as it was.
TEST_F(LocalAdViewTest, AShownAdCoversTheGame) {
    LocalAdNetwork& network = Start();
    network.LoadInterstitial(kUnit);
    Frame();
    network.ShowInterstitial(kUnit, "", "");
    Frame();
    // Longer than the 0.1 s of interstitialSeconds set in Start, so the close button is looked for
    // after that time has passed.
    Simulate(0.2f);
    PixelImage shown = Render();
    EXPECT_EQ(Count(shown, kRed, 60), 0u);
    ASSERT_NE(network.CloseButton(), nullptr);
    network.CloseButton()->Click();
    Frame();
    PixelImage closed = Render();
    EXPECT_EQ(Count(closed, kRed, 60), size_t(screen_.x * screen_.y));
}

TEST_F(LocalAdViewTest, TheBannerSitsAtTheBottom) {
    LocalAdNetwork& network = Start();
    network.CreateBanner(kUnit, BannerPosition::BottomCenter);
    network.SetBannerBackgroundColor(kUnit, {0, 0, 0, 1});
    network.ShowBanner(kUnit);
    Frame();
    PixelImage image = Render();
    // 150 of 1920 canvas units: the bottom 37 of 480 pixels.
    EXPECT_TRUE(Near(image, {5, 5}, {0, 0, 0, 255}, 10));
    // Heights count from the bottom edge: 5 lies within the banner's 37 rows, while 45 and 470 lie
    // above them and must still show the game.
    EXPECT_TRUE(Near(image, {5, 45}, kRed, 10));
    EXPECT_TRUE(Near(image, {5, 470}, kRed, 10));
}

} // namespace
