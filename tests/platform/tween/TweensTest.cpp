/*
 * Checks the easing curves on their own, then tweens running on a live node. Each fixture test
 * gets a started engine and a fresh node from SetUp, starts a tween through the static calls, and
 * moves time on with Simulate before it reads the transform. The engine's tween count shows
 * whether finished tweens, or those whose node is gone, were removed.
 */
#include "platform/tween/Tweens.h"

#include "platform/engine/World.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class TweensTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        StartEngine();
        node = World::CreateNode("n");
    }
    Node* node = nullptr;
};

TEST(EaseTest, EveryEaseRunsFromZeroToOne) {
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::OutBack, Ease::InOutCubic, Ease::InCubic,
                   Ease::OutCubic, Ease::InFlash}) {
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-6f) << int(e);
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-6f) << int(e);
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f); // overshoots
    EXPECT_FLOAT_EQ(Evaluate(Ease::InFlash, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutCubic, 0.5f), 0.5f);
}

TEST_F(TweensTest, TargetsReachTheirEndAndCompleteOnce) {
    int completions = 0;
    Tweens::Move(*node, {0, 0, 10}, 0.5f).OnComplete([&] { ++completions; });
    Tweens::LocalMoveX(*node, 3.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::ScaleAxis(*node, 1, 4.0f, 0.5f).SetEase(Ease::InCubic);
    Simulate(0.25f);
    EXPECT_GT(node->GetTransform().Position().z, 0.0f);
    EXPECT_LT(node->GetTransform().Position().z, 10.0f);
    // Linear covers half of 3.0 in half of 0.5 s, giving 1.5; the tolerance is 0.01 s of travel.
    // Move has x = 0 as its target on the same node, so LocalMoveX's value must survive Move's.
    EXPECT_NEAR(node->GetTransform().Position().x, 1.5f, 0.06f);
    Simulate(0.3f);
    EXPECT_EQ(node->GetTransform().Position(), glm::vec3(3, 0, 10));
    EXPECT_EQ(node->GetTransform().LocalScale(), glm::vec3(1, 4, 1));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(GetEngine().Tweens().Count(), 0u);
}

TEST_F(TweensTest, PopStartsFromItsStartScale) {
    Tweens::Pop(*node, glm::vec3(1.05f), glm::vec3(1.0f), 0.15f);
    // Read before any time passes: the start scale is in place as soon as Pop returns.
    EXPECT_EQ(node->GetTransform().LocalScale(), glm::vec3(1.05f));
    Simulate(0.2f);
    EXPECT_EQ(node->GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(TweensTest, TweenOfADestroyedTargetIsDroppedWithoutCompletion) {
    bool completed = false;
    Tweens::Scale(*node, glm::vec3(2), 0.5f).OnComplete([&] { completed = true; });
    Simulate(0.1f);
    World::Destroy(*node);
    // Longer than the 0.4 s left, so a tween still running would have completed by now.
    Simulate(1.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(GetEngine().Tweens().Count(), 0u);
}

TEST_F(TweensTest, KilledTweenStopsWhereItIs) {
    TweenHandle h = Tweens::Move(*node, {10, 0, 0}, 1.0f);
    Simulate(0.2f);
    h.Kill();
    float x = node->GetTransform().Position().x;
    Simulate(1.0f);
    EXPECT_EQ(node->GetTransform().Position().x, x);
    EXPECT_FALSE(h.IsActive());
}

} // namespace
