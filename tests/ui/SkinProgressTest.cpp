#include "ui/SkinProgress.h"

#include "ads/AdSettings.h"
#include "flow/FlowFixture.h"
#include "flow/PublicParams.h"
#include "hand/Child.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UiScript.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The skin window of the scene "game", opened as the game manager opens it between levels.
class SkinProgressTest : public testing_support::FlowFixture {
public:
    SkinProgress& Window() { return *Ui().SkinPopup->GetComponent<SkinProgress>(); }
    float Bar() { return Window().progress->GetTransform().LocalScale().y; }
    std::string Counter() { return Window().progress_counter->text; }
    const Mesh* Preview() { return Window().s1->sharedMesh.get(); }
    const Mesh* SkinMesh(int i) { return PublicParams::instance->skinMeshes.at(size_t(i)).Get().get(); }
    // Runs frames for the given seconds, noting each new text of the counter and when each element showed.
    struct Watch {
        std::vector<std::string> counts;
        double banner = -1, open = -1, next = -1, label = -1;
        double lastCount = 0;
    };
    Watch Run(float seconds, float dt = 1.0f / 60.0f) {
        Watch w;
        double start = Time::GameTime();
        auto note = [&](double& at, const Handle<Node>& node) {
            if (at < 0 && Active(node))
                at = Time::GameTime() - start;
        };
        for (int i = 0; i < int(seconds / dt + 0.5f); ++i) {
            if (w.counts.empty() || w.counts.back() != Counter()) {
                w.counts.push_back(Counter());
                w.lastCount = Time::GameTime() - start;
            }
            note(w.banner, Window().free_coins_baner);
            note(w.open, Window().button_open_now);
            note(w.next, Window().button_continue);
            note(w.label, Window().label_unlocked);
            Frame(dt);
        }
        return w;
    }
    static std::vector<std::string> Percents(int from, int to) {
        std::vector<std::string> all;
        for (int i = from; i <= to; ++i)
            all.push_back(std::to_string(i) + "%");
        return all;
    }
};

TEST_F(SkinProgressTest, EachVisitFillsTheBarByAFifth) {
    struct Case {
        const char* name;
        float fill;
        float fillAfter;
        const char* open;
        int openSize;
        const char* next;
    };
    const Case cases[] = {
        {"first visit", 0, 0.2f, "OPEN NOW", 40, "continue"},
        {"fifth visit", 0.8f, 1, "GET", 60, "skip"},
        {"bar already full", 1, 1, "GET", 60, "skip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSave("{}");
        Boot();
        PublicParams::skinProgress = c.fill;
        Ui().ShowSkinPopup();
        EXPECT_FLOAT_EQ(PublicParams::skinProgress, c.fillAfter);
        EXPECT_FLOAT_EQ(ReadSave()["skinProgress"].get<float>(), c.fillAfter);
        EXPECT_FLOAT_EQ(Bar(), c.fill);
        EXPECT_EQ(Window().buttonOpenText->text, c.open);
        EXPECT_EQ(Window().buttonOpenText->fontSize, c.openSize);
        EXPECT_EQ(Window().buttonContinueText->text, c.next);
        EXPECT_EQ(Preview(), SkinMesh(2)) << "the skin being earned";
        // Short frames, so that the counter's own wait sets its pace.
        Watch w = Run(1.2f, 0.005f);
        EXPECT_LT(Bar(), c.fillAfter + (c.fill == c.fillAfter ? 1e-6f : -0.01f))
            << "the bar is still on its way";
        Run(0.9f);
        EXPECT_FLOAT_EQ(Bar(), c.fillAfter);
        int from = int(c.fill * 100), to = int(c.fillAfter * 100 + 0.5f);
        EXPECT_EQ(w.counts, Percents(from, to));
        EXPECT_GE(w.lastCount, 0.015 * (to - from) - 1e-6) << "one step per 0.015 s";
        EXPECT_LE(w.lastCount, 0.02 * (to - from + 1));
        EXPECT_NEAR(w.banner, 0.4, 0.02);
        EXPECT_NEAR(w.open, 0.5, 0.02);
        EXPECT_NEAR(w.next, 1.0, 0.02);
        EXPECT_LT(w.label, 0);
        EXPECT_EQ(Window().ctars_counter->text, "+" + std::to_string(Manager().FreeCoins));
        EXPECT_NEAR(Window().free_coins_baner->GetTransform().LocalScale().x, 0.7f, 1e-4f);
    }
}

TEST_F(SkinProgressTest, WithoutCoinsTheBannerStaysHidden) {
    Boot();
    Manager().FreeCoins = 0;
    Ui().ShowSkinPopup();
    Watch w = Run(1.5f);
    EXPECT_LT(w.banner, 0);
    EXPECT_NEAR(w.open, 0.5, 0.02);
    EXPECT_NEAR(w.next, 1.0, 0.02);
}

// The unlocked form after a granted skin: the selected skin, full bar, "100%", the label and the continue
// button, and the saved fill as it was. A skin that comes soon after the open button shows, while the visit's
// bar and counter still run, keeps the full bar and "100%" too.
TEST_F(SkinProgressTest, TheUnlockedForm) {
    struct Case {
        const char* name;
        float after;
        float dt;
    };
    const Case cases[] = {{"the visit settled", 1.5f, 1.0f / 60.0f},
                          {"bar and counter under way", 0.6f, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSave("{}");
        Boot();
        PublicParams::skinProgress = 0.2f;
        Ui().ShowSkinPopup();
        Run(c.after, c.dt);
        ASSERT_TRUE(Active(Window().button_open_now));
        PublicParams::item = 1;
        Window().ShowWindow(100, true);
        EXPECT_EQ(Preview(), SkinMesh(1));
        EXPECT_EQ(Window().s2->sharedMesh.get(), SkinMesh(1));
        EXPECT_FLOAT_EQ(PublicParams::skinProgress, 0.4f);
        EXPECT_EQ(Counter(), "100%");
        EXPECT_FLOAT_EQ(Bar(), 1);
        EXPECT_FALSE(Active(Window().button_open_now));
        Watch w = Run(2.5f);
        EXPECT_NEAR(w.label, 0.3, 0.02);
        // Otherwise the visit's own continue pop, a second after it opened, comes first.
        if (c.after > 1) {
            EXPECT_NEAR(w.next, 0.6, 0.02);
        }
        EXPECT_LT(w.open, 0);
        EXPECT_LT(w.banner, 0);
        EXPECT_FLOAT_EQ(Bar(), 1);
        EXPECT_EQ(Counter(), "100%");
    }
}

// The window's open button through the game's own ad flow on the test network: the skin comes with its coins,
// the child wears it and the window shows it unlocked.
TEST_F(SkinProgressTest, OpenNowGrantsTheSkinAndItsCoinsAfterTheRewardedAd) {
    Boot();
    Simulate(2.0f); // the test network loads its ads
    Ui().ShowSkinPopup();
    Run(1.2f);
    const int coins = PublicParams::coins;
    Tap(*Window().button_open_now);
    LocalAdNetwork& network = LocalAdNetwork::Get();
    ASSERT_EQ(network.ShownAdUnit(), AdSettings::Current()->rewardedAdUnitId);
    EXPECT_EQ(PublicParams::item, 0) << "nothing before the reward";
    Simulate(network.GetSettings().rewardedSeconds + 0.1f);
    ASSERT_NE(network.CloseButton(), nullptr);
    Tap(network.CloseButton()->GetNode());
    Watch w = Run(3.0f);
    EXPECT_EQ(PublicParams::item, 2);
    EXPECT_EQ(PublicParams::coins, coins + Manager().FreeCoins);
    EXPECT_EQ(World::FindObjectOfType<Child>()->meshRenderer->sharedMesh.get(), SkinMesh(2));
    EXPECT_EQ(Preview(), SkinMesh(2));
    EXPECT_EQ(Counter(), "100%");
    EXPECT_GE(w.label, 0);
    EXPECT_LT(w.open, 0);
    EXPECT_EQ(Manager().GetNextSkinIndex(), 3);
}

} // namespace
