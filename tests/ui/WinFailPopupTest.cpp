/*
 * Checks the win and fail popups, which are two nodes carrying the same component, from opening to
 * what their buttons lead to. The interface or a key opens a popup, time is advanced past its fade
 * and its button's delay, and a tap or ClosePopup closes it. The last test follows both buttons
 * through the level change, the skin window and the advertisement shown before a restart.
 */
#include "ui/WinFailPopup.h"

#include "ads/AdSettings.h"
#include "flow/FlowFixture.h"
#include "flow/PublicParams.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/engine/Time.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UiScript.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class WinFailPopupTest : public testing_support::FlowFixture {
public:
    WinFailPopup& Win() { return *Ui().WinPopup->GetComponent<WinFailPopup>(); }
    WinFailPopup& Fail() { return *Ui().FailPopup->GetComponent<WinFailPopup>(); }
    Node& ButtonOf(WinFailPopup& popup) { return *popup.button; }
    void PressKey(const char* key) { Frame(1.0f / 60.0f, {{InputEvent::Kind::Key, {0, 0}, key}}); }
};

TEST_F(WinFailPopupTest, TheWinPopupCaptionsTheLevelAndPopsItsButtonASecondLater) {
    // Vibration is switched on in the save because the test counts the haptic pulse by its log
    // line.
    WriteSave(R"({"level": 12, "vibration": true})");
    Boot();
    Simulate(1.0f);
    LogCapture log;
    Ui().ShowWim();
    EXPECT_EQ(Win().leve_txt->text, "LEVEL 12");
    EXPECT_FALSE(ButtonOf(Win()).ActiveSelf());
    // The button is due at 1 s: it is still hidden at 0.95 s and just beginning to grow at 1.02 s.
    Simulate(0.95f);
    EXPECT_FALSE(ButtonOf(Win()).ActiveSelf());
    EXPECT_FALSE(log.Contains(LogLevel::Debug, "Haptics: medium impact"));
    Simulate(0.07f);
    ASSERT_TRUE(ButtonOf(Win()).ActiveSelf());
    EXPECT_LT(ButtonOf(Win()).GetTransform().LocalScale().x, 0.97f) << "it pops from 0.9";
    Simulate(0.35f);
    EXPECT_NEAR(ButtonOf(Win()).GetTransform().LocalScale().x, 1.0f, 1e-4f);
    // Counted over the whole opening, so a pulse repeated on later frames of the pop would fail.
    int pulses = 0;
    for (const LogEntry& e : log.Entries())
        pulses += e.text == "Haptics: medium impact";
    EXPECT_EQ(pulses, 1);
}

// The dimming image is left transparent by a closing; the next opening fades in to the colour of the first.
TEST_F(WinFailPopupTest, TheSecondOpeningFadesInToTheColourOfTheFirst) {
    Boot();
    Image& dim = *Win().fade;
    // Read before the first opening, because opening sets the alpha to zero.
    const glm::vec4 designed = dim.color;
    // A design that was clear already would make the colour comparison below prove nothing.
    ASSERT_GT(designed.a, 0.0f);
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        Ui().ShowWim();
        EXPECT_EQ(dim.color.a, 0.0f) << "the fade starts clear";
        Simulate(1.2f);
        EXPECT_EQ(dim.color, designed);
        Win().ClosePopup();
        EXPECT_FALSE(ButtonOf(Win()).ActiveSelf());
        // The popup stays active while it fades out: still there at 0.45 s, gone by 0.55 s.
        Simulate(0.45f);
        EXPECT_TRUE(Ui().WinPopup->ActiveSelf());
        Simulate(0.1f);
        EXPECT_FALSE(Ui().WinPopup->ActiveSelf());
        EXPECT_EQ(dim.color.a, 0.0f);
    }
}

// The popups' buttons lead on as the scene binds them: the win popup's to the next level, the fail popup's
// (reached by the key F) to a restart of the same level.
TEST_F(WinFailPopupTest, TheButtonsCloseThePopupAndLeadOn) {
    Boot();
    Simulate(1.0f);
    Ui().ShowWim();
    Simulate(1.1f);
    Tap(ButtonOf(Win()));
    Simulate(1.1f);
    EXPECT_FALSE(Ui().WinPopup->ActiveSelf());
    EXPECT_EQ(PublicParams::level, 2);
    EXPECT_EQ(LevelName(), "Level 02");

    ASSERT_TRUE(Active(Ui().SkinPopup)) << "a skin is being earned";
    // The skin window has to be left before the fail popup can be tried on the new level.
    Ui().HideSkinPopup();
    Simulate(1.1f);
    // Kept to tell the level's node from the one made by the restart, as number and name stay the
    // same.
    Node* level = Manager().CurrentLevel();
    PressKey("f");
    ASSERT_TRUE(Ui().FailPopup->ActiveSelf());
    EXPECT_EQ(Fail().leve_txt->text, "LEVEL 2");
    Simulate(1.1f);
    Tap(ButtonOf(Fail()));
    Simulate(0.4f);
    // The restart asks for an interstitial, and the level is made again once it has closed.
    ASSERT_EQ(LocalAdNetwork::Get().ShownAdUnit(), AdSettings::Current()->interstitialAdUnitId);
    EXPECT_EQ(Manager().CurrentLevel(), level);
    // The close button is looked for only after the advertisement's set time has run out.
    Simulate(LocalAdNetwork::Get().GetSettings().interstitialSeconds + 0.1f);
    Button* close = LocalAdNetwork::Get().CloseButton();
    ASSERT_NE(close, nullptr);
    Tap(close->GetNode());
    Simulate(0.3f);
    EXPECT_FALSE(Ui().FailPopup->ActiveSelf());
    EXPECT_EQ(PublicParams::level, 2);
    EXPECT_NE(Manager().CurrentLevel(), level) << "the level was made again";
    EXPECT_EQ(LevelName(), "Level 02");
}

} // namespace
