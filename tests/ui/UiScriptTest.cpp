/*
 * Boots the whole game in a test engine and checks how the interface answers: the fade, the menu,
 * the shop button, the popups, the progress bar and the hit flash. A test writes a save first
 * where it needs one, boots, lets time pass with Simulate or single frames, then acts through the
 * interface, the manager, a tap or a key. Results are read from node states, the static
 * PublicParams, logged events and the save on disk. Much of the checking is about time, so the
 * waits sit just before and just after the moment something should change.
 */
#include "ui/UiScript.h"

#include "flow/FlowFixture.h"
#include "flow/PublicParams.h"
#include "flow/SettingsPopup.h"
#include "flow/UiCheckbox.h"
#include "hand/CameraController.h"
#include "hand/Child.h"
#include "hand/Hand.h"
#include "hand/HandBonus.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace platform;

namespace {

class UiScriptTest : public testing_support::FlowFixture {
public:
    Animator& Fade() { return *Ui().FadeAnimator; }
    Image& FadeImage() { return *Fade().GetNode().GetComponent<Image>(); }
    bool MenuShown() { return Active(Ui().SettingsBtn) && Active(Ui().Informer); }
    // Brings the screen to dark and the menu away, as the flows find it before they fade in.
    void DarkenWithoutMenu() {
        // One second lets the fade-in and the menu of the start-up finish; otherwise they could
        // still bring the menu back after it is hidden below.
        Simulate(1.0f);
        Ui().HideMenuUi();
        Ui().FadeOut();
        Simulate(0.6f);
        ASSERT_EQ(Fade().CurrentState(), "FadeOut");
        ASSERT_NEAR(FadeImage().color.a, 1.0f, 0.01f);
        ASSERT_FALSE(MenuShown());
    }
    // Goes through the nodes that have a RectTransform and returns the first with this name. It
    // returns a reference, so a missing node throws and ends the test there.
    Node& Find(Node& root, const std::string& name) {
        for (RectTransform* rect : root.GetComponentsInChildren<RectTransform>(true))
            if (rect->GetNode().Name() == name)
                return rect->GetNode();
        throw std::runtime_error("no node " + name);
    }
    // Matches the setting's name held by the checkbox itself, not the name of its node.
    UiCheckbox& Switch(const std::string& setting) {
        for (UiCheckbox* c : Ui().SettingsPopup->GetComponentsInChildren<UiCheckbox>(true))
            if (c->NameCheckbox == setting)
                return *c;
        throw std::runtime_error("no switch " + setting);
    }
    // Fifteen prices of zero leave no skin to earn, so NextLevel goes straight on without opening
    // the skin window.
    void SetPricesOwned() { PublicParams::instance->itemByeList.assign(15, 0); }
};

// Every way into a level fades in through the fade's animator and hands over to the menu later.
TEST_F(UiScriptTest, FadeInPlaysTheFadeAndTheMenuFollows) {
    struct Case {
        const char* name;
        std::function<void(UiScriptTest&)> act;
        // Seconds from the act to the menu's return. The checks fall at 0.25 s, 0.05 s before this
        // delay and 0.05 s after it: for 0.5 that is 0.25, 0.45 and 0.55 s.
        float menuDelay;
    };
    std::vector<Case> cases = {
        {"restart", [](UiScriptTest& t) { t.Manager().Restart(false); }, 0.5f},
        {"next level, no skin to earn",
         [](UiScriptTest& t) {
             t.SetPricesOwned();
             t.Manager().NextLevel();
         },
         0.5f},
        {"leaving the skin window",
         [](UiScriptTest& t) {
             t.Ui().ShowSkinPopup();
             t.Tap(t.Find(*t.Ui().SkinPopup, "Continue"));
         },
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case boots again, so that no popup or level change of the case before it is carried
        // over.
        Boot();
        DarkenWithoutMenu();
        c.act(*this);
        EXPECT_EQ(Fade().CurrentState(), "FadeIn");
        Simulate(0.25f);
        // An alpha strictly between the ends shows that the fade is played over time and has not
        // jumped to clear.
        EXPECT_GT(FadeImage().color.a, 0.05f);
        EXPECT_LT(FadeImage().color.a, 0.95f);
        EXPECT_TRUE(FadeImage().raycastTarget); // touches are caught until it has cleared
        Simulate(c.menuDelay - 0.3f);
        EXPECT_FALSE(MenuShown());
        Simulate(0.1f);
        EXPECT_TRUE(MenuShown());
        EXPECT_NEAR(FadeImage().color.a, 0.0f, 0.01f);
        EXPECT_FALSE(FadeImage().raycastTarget);
    }
}

TEST_F(UiScriptTest, TheFirstStartOpensOnTheFadeIn) {
    Boot();
    EXPECT_EQ(Fade().CurrentState(), "FadeIn");
    EXPECT_FALSE(MenuShown());
    // Long enough for the menu's half-second delay to pass.
    Simulate(0.6f);
    EXPECT_TRUE(MenuShown());
    EXPECT_FALSE(FadeImage().raycastTarget);
}

// The button slides between x = -130, off the screen, and x = 90. It has to be active while it
// moves, so hiding switches it off only after the slide out has ended.
TEST_F(UiScriptTest, TheShopButtonSlidesInWithTheMenuAndOutWithIt) {
    Boot();
    RectTransform& shop = *Ui().ShopBnt;
    EXPECT_FALSE(shop.GetNode().ActiveSelf());
    Simulate(0.5f);
    EXPECT_TRUE(shop.GetNode().ActiveSelf());
    EXPECT_LT(shop.anchoredPosition.x, UiScript::kShopBntShownX); // still sliding
    // The height is kept to show that the slide changes x alone.
    float y = shop.anchoredPosition.y;
    Simulate(0.35f);
    EXPECT_FLOAT_EQ(shop.anchoredPosition.x, 90.0f);
    EXPECT_FLOAT_EQ(shop.anchoredPosition.y, y);

    Ui().HideMenuUi();
    // The slide out is still running after 0.05 s and over by 0.15 s.
    Simulate(0.05f);
    EXPECT_TRUE(shop.GetNode().ActiveSelf());
    Simulate(0.1f);
    EXPECT_FLOAT_EQ(shop.anchoredPosition.x, -130.0f);
    EXPECT_FALSE(shop.GetNode().ActiveSelf());

    Ui().ShowMenuUi(false);
    EXPECT_FLOAT_EQ(shop.anchoredPosition.x, -130.0f); // each showing starts off the screen
    EXPECT_TRUE(shop.GetNode().ActiveSelf());
}

// The hand's reflected ShowGameMenu reaches the interface through the hand's events.
TEST_F(UiScriptTest, TheHandsShowGameMenuBringsTheMenuBack) {
    Boot();
    Simulate(1.0f);
    Ui().HideMenuUi();
    Simulate(0.2f);
    ASSERT_FALSE(MenuShown());
    Hand& hand = *Hand::instance;
    // The operation is looked up by its name, so renaming it on the hand breaks this call without
    // a compile error. The menu is expected back within the call, before another frame runs.
    hand.Type().FindOperation("ShowGameMenu")->Call(hand, {});
    EXPECT_TRUE(MenuShown());
}

TEST_F(UiScriptTest, TheMenuStaysAwayWhileTheSkinWindowIsOpen) {
    Boot();
    Simulate(1.0f);
    Ui().ShowSkinPopup();
    Simulate(0.2f);
    // Switched on by hand as a witness: if ShowMenuUi went past its check for the open skin
    // window, the bar would be the part of the game's interface to show it.
    Ui().Progress->SetActive(true);
    Ui().ShowMenuUi(true);
    Simulate(0.5f);
    EXPECT_FALSE(MenuShown());
    EXPECT_FALSE(Ui().ShopBnt->GetNode().ActiveSelf());
    EXPECT_TRUE(Active(Ui().Progress)); // not even the game's interface is touched
}

// The cursor starts at skin 2. A full bar (1.0) is emptied and the cursor moves to 3; at 0.8 both
// the bar and the cursor stay as they are.
TEST_F(UiScriptTest, LeavingTheSkinWindowPassesOverASkinWhoseBarIsFull) {
    struct Case {
        float progress;
        float progressAfter;
        int cursorAfter;
    };
    for (Case c : std::vector<Case>{{1.0f, 0.0f, 3}, {0.8f, 0.8f, 2}}) {
        SCOPED_TRACE(c.progress);
        // The first case saves cursor 3, so the save is emptied before each boot to begin at 2
        // again.
        WriteSave("{}");
        Boot();
        ASSERT_EQ(Manager().GetNextSkinIndex(), 2);
        Ui().ShowSkinPopup();
        PublicParams::skinProgress = c.progress;
        Ui().HideSkinPopup();
        EXPECT_FALSE(Active(Ui().SkinPopup));
        EXPECT_FLOAT_EQ(PublicParams::skinProgress, c.progressAfter);
        EXPECT_EQ(PublicParams::curSkinProgress, c.cursorAfter);
        EXPECT_EQ(ReadSave()["curSkinProgress"], c.cursorAfter);
    }
}

TEST_F(UiScriptTest, SetProgressFillsTheBarAndMovesTheHand) {
    Boot();
    // The level's hand reports its progress every frame: 1 at the start of the path.
    ASSERT_TRUE(Hand::instance);
    EXPECT_FLOAT_EQ(Ui().hrogressLine->fillAmount, Hand::instance->GetProgress());
    // The marker's resting place is x = 300 * p, so p = 0.5 belongs to x = 150.
    struct Case {
        float p, x;
    };
    // The bar fills at once; the marker eases there: under half way after a frame, there within a second.
    for (Case c : std::vector<Case>{{0.5f, 150}, {1, 300}, {0, 0}}) {
        // Each case starts where the last one left the marker, so the distance is measured from
        // here and not from zero.
        float from = Ui().hrogressHand->anchoredPosition.x;
        Ui().SetProgress(c.p);
        EXPECT_FLOAT_EQ(Ui().hrogressLine->fillAmount, c.p);
        // The interface is updated directly instead of by a whole frame, in which the hand would
        // report its own progress over the value set here.
        Ui().Update();
        float moved = Ui().hrogressHand->anchoredPosition.x - from;
        EXPECT_GT(std::abs(moved), 0.0f);
        EXPECT_LT(std::abs(moved), std::abs(c.x - from) / 2);
        for (int i = 0; i < 60; ++i)
            Ui().Update();
        EXPECT_NEAR(Ui().hrogressHand->anchoredPosition.x, c.x, 0.5f);
    }
}

// A hit flashes the screen red and shakes the camera, both gone within half a second.
TEST_F(UiScriptTest, AHitFlashesTheScreenAndShakesTheCamera) {
    Boot();
    Hand& hand = *Hand::instance;
    hand.StartGame();
    // The hand turns back once it has the child. The limit of 600 frames keeps a hand that never
    // gets there from hanging the test, and the assertion on the child below then fails.
    for (int i = 0; i < 600 && hand.state != HandState::backMove; ++i)
        Frame();
    Simulate(2.5f); // past the catch's shield
    ASSERT_TRUE(hand.child && hand.child->IsAttach());
    CameraController& rig = *CameraController::instance;
    Transform& camera = rig.camera->GetTransform();
    hand.Damage();
    ASSERT_FALSE(hand.child->IsAttach());
    EXPECT_GT(Ui().HitFlash->color.a, 0.3f);
    // The largest distance between the camera and the place the glide alone would have taken it
    // to.
    float strayed = 0;
    for (int i = 0; i < 10; ++i) {
        glm::vec3 before = camera.LocalPosition();
        Frame();
        // A glide alone moves the camera a share of its way to the offset, never sideways past it.
        glm::vec3 glide = before + (rig.current_offset - before) * (3.0f / 60.0f);
        strayed = std::max(strayed, glm::distance(camera.LocalPosition(), glide));
    }
    EXPECT_GT(strayed, 0.05f);
    Simulate(0.5f);
    EXPECT_EQ(Ui().HitFlash->color.a, 0.0f);
    // With the shake over, one more frame has to match the glide alone.
    glm::vec3 before = camera.LocalPosition();
    Frame();
    EXPECT_NEAR(
        glm::distance(camera.LocalPosition(), before + (rig.current_offset - before) * (3.0f / 60.0f)), 0,
        1e-4);
}

// The scene's buttons, pressed on the screen, reach the operations bound to them.
TEST_F(UiScriptTest, TheScreensButtonsLeadThroughTheSettings) {
    Boot();
    Simulate(1.0f);
    Tap(*Ui().SettingsBtn);
    ASSERT_TRUE(Active(Ui().SettingsPopup));
    Simulate(0.5f); // the popup's elements appear one by one
    EXPECT_FALSE(MenuShown());
    Node& popup = *Ui().SettingsPopup;
    SettingsPopup& settings = *popup.GetComponent<SettingsPopup>();

    // The switch has to reach both the stored setting and the haptics service.
    Tap(Switch("vibration").CheckBoxImage->GetNode());
    EXPECT_FALSE(PublicParams::vibration);
    EXPECT_FALSE(Services::Get().haptics.Enabled());

    // Reset asks first: "No" closes the question and leaves the save, "Yes" further down carries
    // it out.
    Tap(Find(popup, "ResetBtn"));
    EXPECT_TRUE(Active(settings.SureWindow));
    Simulate(0.2f);
    Tap(Find(popup, "No"));
    EXPECT_FALSE(Active(settings.SureWindow));
    EXPECT_EQ(ReadSave()["level"], 1);

    Tap(Find(popup, "Close"));
    Simulate(0.2f); // the closing, then the menu
    EXPECT_FALSE(Active(Ui().SettingsPopup));
    EXPECT_TRUE(MenuShown());

    Tap(*Ui().Informer); // the start control
    Simulate(0.2f);
    EXPECT_FALSE(MenuShown());

    // Opened by a call, since the settings button went away with the menu when play started.
    Ui().SettingsPopupOn();
    Simulate(0.5f);
    Tap(Find(popup, "ResetBtn"));
    Simulate(0.2f);
    Tap(Find(popup, "Yes")); // the folder is emptied and the start-up scene loaded at the frame's end
    EXPECT_TRUE(DataFiles().empty());
    EXPECT_EQ(World::ActiveSceneName(), "loading");
}

TEST_F(UiScriptTest, TheStarPopupShowsTheRunsStarsAndLeadsOnToTheNextLevel) {
    // From level 3 the way leads through a bonus level to level 4. The 5 coins and the run's 3
    // stars make the 8 checked at the end.
    WriteSave(R"({"level": 3, "coins": 5})");
    Boot();
    SetPricesOwned(); // no skin window on the way
    Manager().NextLevel();
    Simulate(1.0f);
    ASSERT_EQ(LevelName(), "Bonus 2");
    for (int i = 0; i < 3; ++i)
        Manager().AddStar(1);
    Manager().EndBonusLevel();
    EXPECT_TRUE(Active(Ui().StarPopup));
    EXPECT_EQ(Ui().textStars->text, "3");
    // Drops the events logged so far, so that the comparison below sees just those caused by
    // Continue.
    events.clear();
    Tap(Find(*Ui().StarPopup, "Continue"));
    EXPECT_FALSE(Active(Ui().StarPopup));
    EXPECT_EQ(LevelName(), "Level 04");
    EXPECT_EQ(events, (std::vector<Event>{{"level_start", R"({"level_number":"4"})"}}));
    EXPECT_EQ(PublicParams::coins, 8); // the bonus level's coins are kept
    EXPECT_EQ(Fade().CurrentState(), "FadeIn");
}

} // namespace

namespace {

// Each developer key calls its operation; several keys of one frame all take effect.
TEST_F(UiScriptTest, DeveloperKeys) {
    // The save is in place before the boot, all the keys go into a single frame, and check runs
    // 1.1 s later.
    struct Case {
        const char* name;
        const char* save;
        std::vector<std::string> keys;
        std::function<void(UiScriptTest&)> check;
    };
    const std::vector<Case> cases = {
        {"G starts play",
         "{}",
         {"g"},
         [](UiScriptTest& t) {
             EXPECT_FALSE(t.MenuShown());
             EXPECT_TRUE(t.Active(t.Ui().Progress));
             EXPECT_EQ(Hand::instance->state, HandState::forwardMove);
         }},
        {"W and F in one frame open both popups",
         "{}",
         {"w", "f"},
         [](UiScriptTest& t) {
             EXPECT_TRUE(t.Active(t.Ui().WinPopup));
             EXPECT_TRUE(t.Active(t.Ui().FailPopup));
         }},
        {"N with fewer coins than drawn leaves none",
         R"({"coins": 5})",
         {"n"},
         [](UiScriptTest&) { EXPECT_EQ(PublicParams::coins, 0); }},
        {"M adds 10 to 65999",
         R"({"coins": 5})",
         {"m"},
         [](UiScriptTest& t) {
             // With 5 coins saved, the smallest draw gives 15 and the largest 5 + 65999 = 66004.
             EXPECT_GE(PublicParams::coins, 15);
             EXPECT_LT(PublicParams::coins, 66005);
             EXPECT_EQ(t.ReadSave()["coins"], PublicParams::coins);
         }},
        {"right leads to the next level",
         "{}",
         {"right"},
         [](UiScriptTest& t) {
             EXPECT_EQ(PublicParams::level, 2);
             EXPECT_EQ(t.LevelName(), "Level 02");
         }},
        {"left leads back from level 6",
         R"({"level": 6})",
         {"left"},
         [](UiScriptTest& t) {
             EXPECT_EQ(PublicParams::level, 5);
             EXPECT_EQ(t.LevelName(), "Level 05");
         }},
        {"left at level 1 does nothing",
         "{}",
         {"left"},
         [](UiScriptTest& t) {
             EXPECT_EQ(PublicParams::level, 1);
             EXPECT_EQ(t.ReadSave()["level"], 1);
             EXPECT_EQ(t.LevelName(), "Level 01");
             EXPECT_TRUE(t.MenuShown());
         }},
        {"left at level 2 does nothing",
         R"({"level": 2})",
         {"left"},
         [](UiScriptTest& t) {
             EXPECT_EQ(PublicParams::level, 2);
             EXPECT_EQ(t.ReadSave()["level"], 2);
             EXPECT_EQ(t.LevelName(), "Level 02");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSave(c.save);
        Boot();
        Simulate(1.0f);
        // Makes sure play has not begun, so that what check finds comes from the keys.
        ASSERT_TRUE(MenuShown());
        std::vector<InputEvent> keys;
        for (const std::string& k : c.keys)
            keys.push_back({InputEvent::Kind::Key, {0, 0}, k});
        Frame(1.0f / 60.0f, keys);
        Simulate(1.1f);
        c.check(*this);
    }
}

} // namespace

namespace {

// A bonus level has no hand of the normal kind: play starts the bonus hand and leaves the bar hidden.
TEST_F(UiScriptTest, PlayOnABonusLevelStartsTheBonusHand) {
    WriteSave(R"({"level": 3})");
    Boot();
    Manager().NextLevel();
    // rfind from position 0 tests for a prefix, so a bonus level of any number will do.
    ASSERT_EQ(LevelName().rfind("Bonus ", 0), 0u) << LevelName();
    // Shown by hand, so that its being hidden below is the work of ShowGameUi.
    Ui().BonusText->SetActive(true);
    Simulate(1.0f);
    ASSERT_FALSE(HandBonus::instance->isStart);
    // Capturing starts just before play, which keeps messages from the boot out of the check.
    LogCapture log;
    Ui().ShowGameUi(true);
    Frame();
    EXPECT_TRUE(HandBonus::instance->isStart);
    EXPECT_FALSE(Active(Ui().Progress));
    EXPECT_FALSE(Active(Ui().BonusText));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "no hand to start"));
}

} // namespace
