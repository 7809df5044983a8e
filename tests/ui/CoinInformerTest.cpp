#include "ui/CoinInformer.h"

#include "flow/FlowFixture.h"
#include "flow/GlobalEvents.h"
#include "flow/PublicParams.h"
#include "platform/engine/World.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiScript.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace platform;

namespace {

class CoinInformerTest : public testing_support::FlowFixture {
public:
    CoinInformer& Counter() {
        auto counters = World::FindObjectsOfType<CoinInformer>();
        EXPECT_EQ(counters.size(), 1u);
        return *counters.front();
    }
    std::string Shown() { return Counter().txt->text; }
    // The counter's anchored x and the background's width, as the layout table gives them.
    void ExpectLayout(float x, float width) {
        EXPECT_FLOAT_EQ(Counter().thisPos->anchoredPosition.x, x);
        EXPECT_FLOAT_EQ(Counter().bg->Size().x, width);
        EXPECT_FLOAT_EQ(Counter().thisPos->anchoredPosition.y, -130) << "the height stays as it was";
        EXPECT_FLOAT_EQ(Counter().bg->Size().y, 64) << "the background keeps its height";
    }
};

// The counter slides and the background widens by the balance's character count.
TEST_F(CoinInformerTest, LayoutFollowsTheNumberOfCharacters) {
    Boot();
    struct Case {
        int coins;
        const char* text;
        float x, width;
    };
    const Case cases[] = {
        {0, "0", -90, 78},
        {1234, "1234", -142, 131},
        {99999, "99999", -163, 150},
        {1000000000, "1000000000", -251, 237},
        // Eleven characters lie past the table.
        {-1000000000, "-1000000000", 90, 78},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PublicParams::coins = c.coins;
        GlobalEvents::OnCoinsChanged.Invoke();
        EXPECT_EQ(Shown(), c.text);
        ExpectLayout(c.x, c.width);
    }
}

// The saved balance shows from the start, and every change after it, through each way coins move.
// On a phone, a tall phone and a landscape window, the counter keeps as far from the right edge as the
// settings button does from the left, however many digits it shows.
TEST_F(CoinInformerTest, TheCounterKeepsClearOfTheRightEdgeOnEveryScreen) {
    Boot();
    Simulate(1.0f); // the menu is up
    const RectTransform* settings = UiScript::instance->SettingsBtn->GetComponent<RectTransform>();
    for (glm::ivec2 screen : {glm::ivec2{540, 960}, glm::ivec2{1080, 2340}, glm::ivec2{1920, 1080}})
        for (int coins : {0, 1234, 1000000000}) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << ", " << coins << " coins");
            GetEngine().SetScreenSize(screen);
            PublicParams::coins = coins;
            GlobalEvents::OnCoinsChanged.Invoke();
            Frame();
            float margin = settings->ScreenMin().x;
            EXPECT_GT(margin, 0.0f);
            EXPECT_LE(Counter().bg->ScreenMax().x, float(screen.x) - margin + 0.5f);
            EXPECT_LE(Counter().txt->GetNode().GetComponent<RectTransform>()->ScreenMax().x,
                      Counter().bg->ScreenMax().x);
        }
}

TEST_F(CoinInformerTest, ShowsTheBalanceAfterEveryChange) {
    WriteSave(R"({"coins": 57})");
    Boot();
    EXPECT_EQ(Shown(), "57");
    ExpectLayout(-110, 98);
    struct Step {
        const char* name;
        std::function<void(CoinInformerTest&)> act;
        const char* shown;
    };
    const Step steps[] = {
        {"a star", [](CoinInformerTest& t) { t.Manager().AddStar(1); }, "58"},
        {"a penalty", [](CoinInformerTest&) { GlobalEvents::DecreaseCoins(5); }, "53"},
        {"a penalty past zero", [](CoinInformerTest&) { GlobalEvents::DecreaseCoins(500); }, "0"},
        {"stars back to three digits", [](CoinInformerTest&) { GlobalEvents::IncreaseCoins(120); }, "120"},
        {"a restart gives back the level's start", [](CoinInformerTest& t) { t.Manager().Restart(false); },
         "57"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act(*this);
        EXPECT_EQ(Shown(), s.shown);
    }
    ExpectLayout(-110, 98);
}

// After the game starts again, a change reaches the new scene's counter and not the dead one.
TEST_F(CoinInformerTest, ANewSceneCounterTakesOver) {
    Boot();
    Boot();
    GlobalEvents::IncreaseCoins(7);
    EXPECT_EQ(Shown(), "7");
    ExpectLayout(-90, 78);
}

} // namespace
