/*
 * Tweens a sprite's colour over simulated time and checks that an alpha tween leaves red, green
 * and blue alone while a colour tween changes all four.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/engine/World.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class SpriteRendererTest : public testing_support::SceneFixture {};

TEST_F(SpriteRendererTest, AlphaTweenFadesOnlyTheAlpha) {
    StartEngine();
    auto* eyes = World::CreateNode("eyes")->AddComponent<SpriteRenderer>();
    eyes->color = {1, 0.2f, 0.2f, 0};
    Tweens::Alpha(*eyes, 0.5f, 0.3f).SetEase(Ease::Linear);
    Simulate(0.15f);
    // Linear from 0 to 0.5 over 0.3 s, so 0.15 s is half way: 0.25.
    EXPECT_NEAR(eyes->color.a, 0.25f, 0.02f);
    Simulate(0.2f);
    EXPECT_EQ(eyes->color, glm::vec4(1, 0.2f, 0.2f, 0.5f));
    Tweens::Color(*eyes, {0, 0, 1, 1}, 0.1f);
    Simulate(0.2f);
    EXPECT_EQ(eyes->color, glm::vec4(0, 0, 1, 1));
}

} // namespace
