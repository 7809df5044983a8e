#include "ui/UiAnimationScript.h"

#include "flow/FlowFixture.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Time.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiScript.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The animated panels of the scene "game": the star-buy popup and the settings popup.
class UiAnimationScriptTest : public testing_support::FlowFixture {
public:
    UiAnimationScript& StarBuy() { return *Ui().StarBuyPopup->GetComponent<UiAnimationScript>(); }
    bool MenuShown() { return Active(Ui().SettingsBtn) && Active(Ui().Informer); }
};

TEST_F(UiAnimationScriptTest, ElementsAppearOneAfterAnother) {
    struct Case {
        size_t elements;
        std::vector<double> at;
    };
    for (const Case& c : {Case{3, {0.05, 0.10, 0.15}}, Case{1, {0.05}}}) {
        SCOPED_TRACE(c.elements);
        Boot();
        Simulate(1.0f);
        UiAnimationScript& panel = StarBuy();
        ASSERT_GE(panel.AnimationObjects.size(), c.elements);
        panel.AnimationObjects.resize(c.elements);
        const double opened = Time::GameTime();
        Ui().ShowStarBuyPopup();
        std::vector<double> revealed(c.elements, -1);
        for (int frame = 0; frame < 30; ++frame) {
            for (size_t i = 0; i < c.elements; ++i)
                if (revealed[i] < 0 && panel.AnimationObjects[i]->ActiveSelf())
                    revealed[i] = Time::GameTime() - opened;
            Frame();
        }
        for (size_t i = 0; i < c.elements; ++i) {
            // Each wait ends on the first frame at or after its time.
            EXPECT_GE(revealed[i], c.at[i] - 1e-6) << "element " << i;
            EXPECT_LT(revealed[i], c.at[i] + 1.0 / 60 + 1e-6) << "element " << i;
        }
    }
}

// An element is revealed from two thirds of the scale it has at that moment, and the background grows from
// a strip to the size it had at the first opening.
TEST_F(UiAnimationScriptTest, AnElementPopsFromTwoThirdsOfItsScale) {
    Boot();
    Simulate(1.0f);
    UiAnimationScript& panel = StarBuy();
    Node& first = *panel.AnimationObjects[0];
    first.GetTransform().SetLocalScale(glm::vec3(2));
    RectTransform& bg = *panel.bg;
    const glm::vec2 size = bg.sizeDelta;
    Ui().ShowStarBuyPopup();
    EXPECT_EQ(bg.sizeDelta, glm::vec2(0.75f * size.x, UiAnimationScript::kStripHeight));
    while (!first.ActiveSelf())
        Frame();
    // The tween has run for the frame of the reveal already.
    const float from = 4.0f / 3.0f;
    const float eased = from + (2 - from) * Evaluate(Ease::OutBack, (1.0f / 60.0f) / 0.2f);
    EXPECT_NEAR(first.GetTransform().LocalScale().x, eased, 1e-3f);
    Simulate(0.3f);
    EXPECT_EQ(first.GetTransform().LocalScale(), glm::vec3(2));
    EXPECT_EQ(bg.sizeDelta, size);
}

// Closing hides the elements at once and brings the menu back 0.15 s later without hiding the game's
// interface.
TEST_F(UiAnimationScriptTest, TheMenuReturnsAFractionOfASecondAfterClosing) {
    Boot();
    Simulate(1.0f);
    Ui().SettingsPopupOn();
    Simulate(0.6f);
    ASSERT_FALSE(MenuShown());
    Ui().RefreshBtn->SetActive(true);
    UiAnimationScript& panel = *Ui().SettingsPopup->GetComponent<UiAnimationScript>();
    panel.CloseObject();
    for (const auto& element : panel.AnimationObjects)
        EXPECT_FALSE(element->ActiveSelf());
    Simulate(0.12f);
    EXPECT_TRUE(Active(Ui().SettingsPopup));
    EXPECT_FALSE(MenuShown());
    Simulate(0.05f);
    EXPECT_FALSE(Active(Ui().SettingsPopup));
    EXPECT_TRUE(MenuShown());
    EXPECT_TRUE(Active(Ui().RefreshBtn)) << "the game's interface is left alone";
}

} // namespace
