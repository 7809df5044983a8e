#include "ui/CoinFlight.h"

#include "flow/FlowFixture.h"
#include "flow/GlobalEvents.h"
#include "flow/PublicParams.h"
#include "hand/Hand.h"
#include "hand/HandEvents.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CoinInformer.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace platform;

namespace {

class CoinFlightTest : public testing_support::FlowFixture {
public:
    void SetUp() override {
        WriteSave(R"({"coins": 50})");
        Boot();
        ASSERT_EQ(World::FindObjectsOfType<CoinFlight>().size(), 1u);
    }
    CoinFlight& Flight() { return *World::FindObjectOfType<CoinFlight>(); }
    CoinInformer& Counter() { return *Flight().counter; }
    std::string Shown() { return Counter().txt->text; }
    static glm::vec2 Centre(const RectTransform& rect) {
        return (rect.ScreenMin() + rect.ScreenMax()) * 0.5f;
    }
    // Where the flying coins are on the screen now, by node.
    std::map<ObjectId, glm::vec2> Coins() {
        std::map<ObjectId, glm::vec2> coins;
        for (const auto& child : Flight().GetNode().Children())
            if (child->ActiveSelf())
                coins[child->Id()] = Centre(*child->GetComponent<RectTransform>());
        return coins;
    }
    // Pays for a star at the hand's tip, as the hand's trigger does: the flight first, then the coins.
    glm::vec2 PayAtTheTip(int coins) {
        EXPECT_TRUE(Hand::instance && Hand::instance->hand && Camera::Main());
        if (!Hand::instance || !Hand::instance->hand || !Camera::Main())
            return {};
        glm::vec3 tip = Hand::instance->hand->GetTransform().Position();
        glm::vec3 seen = Camera::Main()->WorldToScreenPoint(tip);
        HandEvents::OnStarPaid.Invoke(tip, coins);
        Manager().AddStar(coins);
        return glm::vec2(seen);
    }
};

// On a phone, a tall phone and a landscape window the coins leave from the star's place, bow along their way
// and land on the counter's coin; the figure holds them back until they land, then ends at the new balance.
TEST_F(CoinFlightTest, CoinsFlyFromTheStarToTheCounterOnAnyScreen) {
    struct Case {
        glm::ivec2 screen;
        int coins;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {{540, 960}, 1, "50", "51"},
        {{1080, 2340}, 1, "51", "52"},
        {{1920, 1080}, 10, "52", "62"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        GetEngine().SetScreenSize(c.screen);
        Frame();
        glm::vec2 star = PayAtTheTip(c.coins);
        EXPECT_EQ(Shown(), c.before) << "the coins are still on their way";
        std::map<ObjectId, glm::vec2> first = Coins(), last = first;
        ASSERT_GE(first.size(), size_t(CoinFlight::kMinCoins));
        ASSERT_LE(first.size(), size_t(CoinFlight::kMaxCoins));
        float screenHeight = float(c.screen.y);
        for (const auto& [id, at] : first)
            EXPECT_LT(glm::distance(at, star), 0.08f * screenHeight) << "a coin starts away from the star";
        bool bumped = false;
        for (int frame = 0; frame < 120 && Flight().CoinsInFlight() > 0; ++frame) {
            Frame();
            for (const auto& [id, at] : Coins())
                last[id] = at;
            bumped = bumped || Counter().GetTransform().LocalScale().x > 1.05f;
        }
        EXPECT_EQ(Flight().CoinsInFlight(), 0);
        EXPECT_TRUE(Coins().empty());
        EXPECT_EQ(Shown(), c.after);
        EXPECT_TRUE(bumped) << "a landing swells the counter";
        glm::vec2 counter = Centre(*Flight().target);
        for (const auto& [id, at] : last) {
            float way = glm::distance(first[id], counter);
            EXPECT_LT(glm::distance(at, counter), 0.15f * way) << "a coin went elsewhere";
        }
        Simulate(0.5f);
        EXPECT_NEAR(Counter().GetTransform().LocalScale().x, 1, 1e-3) << "the bump settles";
    }
}

// Coins never stay lost on their way: a restart that gives the level's coins back lets the figure settle on
// the restored balance, and a flight that goes away gives the counter its coins at once.
TEST_F(CoinFlightTest, TheFigureEndsRightWhenAFlightIsCutShort) {
    PayAtTheTip(1);
    Manager().Restart(false);
    EXPECT_EQ(PublicParams::coins, 50);
    Simulate(1.5f);
    EXPECT_EQ(Flight().CoinsInFlight(), 0);
    EXPECT_EQ(Shown(), "50");

    PayAtTheTip(4);
    Simulate(0.1f);
    ASSERT_GT(Flight().CoinsInFlight(), 0);
    EXPECT_EQ(Shown(), "50");
    CoinFlight& flight = Flight();
    CoinInformer& counter = Counter();
    flight.GetNode().SetActive(false);
    EXPECT_EQ(flight.CoinsInFlight(), 0);
    EXPECT_EQ(counter.Held(), 0);
    EXPECT_EQ(counter.txt->text, "54");
    flight.GetNode().SetActive(true);
    Frame();
    EXPECT_TRUE(Coins().empty());
}

} // namespace
