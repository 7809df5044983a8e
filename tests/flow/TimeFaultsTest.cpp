#include "flow/FlowFixture.h"
#include "hand/Hand.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/scene/Node.h"
#include "platform/spline/SplineFollower.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <utility>

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The real game, played through frames that no clock should give.
class TimeFaultsTest : public testing_support::FlowFixture {
public:
    // The first node of the loaded scenes whose placement is not finite, or "" when all are.
    std::string FirstNotFinite() {
        for (const auto& root : Tree().Roots())
            if (std::string name = NotFinite(*root); !name.empty())
                return name;
        return "";
    }
    // Frames of `seconds` each, the pointer pressed and dragged across the screen and let go by turns.
    void Play(int frames, float seconds) {
        for (int i = 0; i < frames; ++i) {
            glm::vec2 at(270.0f + 200.0f * std::sin(float(i) * 0.05f), 500.0f);
            InputEvent::Kind kind = i % 120 == 0    ? InputEvent::Kind::PointerDown
                                    : i % 120 == 90 ? InputEvent::Kind::PointerUp
                                                    : InputEvent::Kind::PointerMove;
            Frame(seconds, {{kind, at, ""}});
        }
    }

private:
    // The node's placement in the world, position, rotation and scale in one.
    static std::string NotFinite(const Node& node) {
        const glm::mat4& m = node.GetTransform().LocalToWorld();
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                if (!std::isfinite(m[c][r]))
                    return node.Name();
        for (const auto& child : node.Children())
            if (std::string name = NotFinite(*child); !name.empty())
                return name;
        return "";
    }
};

TEST_F(TimeFaultsTest, TheGamePlaysOnThroughFramesOfAnyLength) {
    Boot();
    Simulate(1.0f); // the menu comes in
    Tap(*Ui().Informer);
    ASSERT_TRUE(Hand::instance);
    ASSERT_EQ(Hand::instance->state, HandState::forwardMove);
    struct Phase {
        const char* name;
        int frames;
        float seconds;
        float timeScale;
    };
    const Phase phases[] = {
        {"frames of 5 s", 20, 5.0f, 1.0f},
        {"frames of 0 s", 120, 0.0f, 1.0f},
        {"frames of NaN", 10, std::nanf(""), 1.0f},
        {"a minute with time stopped", 3600, kDt, 0.0f},
        {"frames of 5 s with time stopped", 20, 5.0f, 0.0f},
        {"play again", 300, kDt, 1.0f},
    };
    for (const Phase& p : phases) {
        const Hand& hand = *Hand::instance;
        auto before = std::make_pair(hand.state, hand.Follower()->Percent());
        Time::SetTimeScale(p.timeScale);
        Play(p.frames, p.seconds);
        EXPECT_EQ(FirstNotFinite(), "") << p.name;
        EXPECT_EQ(World::ActiveSceneName(), "game") << p.name;
        EXPECT_FALSE(GetEngine().QuitRequested()) << p.name;
        EXPECT_TRUE(std::isfinite(GetEngine().GetClock().gameTime)) << p.name;
        // The hand goes on whenever time does, and stays put while it is stopped.
        ASSERT_TRUE(Hand::instance) << p.name;
        auto after = std::make_pair(Hand::instance->state, Hand::instance->Follower()->Percent());
        EXPECT_EQ(before != after, p.timeScale > 0 && p.seconds > 0) << p.name;
    }
}

} // namespace
