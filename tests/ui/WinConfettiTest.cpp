#include "ui/WinConfetti.h"

#include "hand/LevelRun.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class WinConfettiTest : public testing_support::LevelRun {
public:
    WinConfetti& Confetti() { return *World::FindObjectOfType<WinConfetti>(); }
    // The confetti pieces the main camera sees.
    int PiecesInView() {
        const Camera* camera = Camera::Main();
        int seen = 0;
        for (const ParticleSystem* particles : Confetti().GetNode().GetComponentsInChildren<ParticleSystem>())
            for (const Particle& p : particles->Particles()) {
                glm::vec3 at = camera->WorldToViewportPoint(p.position);
                seen += at.z > 0 && at.x >= 0 && at.x <= 1 && at.y >= 0 && at.y <= 1;
            }
        return seen;
    }
};

// Level 1 played to the win: no confetti on the way, a burst in view at the win that stays within its bound,
// and nothing left of it a few seconds later.
TEST_F(WinConfettiTest, TheWinBurstsConfettiThatPlaysOut) {
    StartLevel(1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(World::FindObjectsOfType<WinConfetti>().size(), 1u);
    int bound = 0;
    for (const ParticleSystem* particles : Confetti().GetNode().GetComponentsInChildren<ParticleSystem>())
        bound += particles->maxParticles;
    ASSERT_GT(bound, 0);
    EXPECT_LE(bound, 200) << "confetti is cheap";
    for (int frame = 0; frame < kFrameLimit && !Won(); ++frame) {
        ASSERT_EQ(Confetti().Pieces(), 0) << "confetti before the win, frame " << frame;
        HoldFrame();
    }
    ASSERT_TRUE(Won());
    Simulate(0.5f);
    EXPECT_GT(Confetti().Pieces(), bound / 2);
    EXPECT_LE(Confetti().Pieces(), bound);
    EXPECT_GT(PiecesInView(), Confetti().Pieces() / 2) << "the burst is where the win view looks";
    Simulate(4.0f);
    EXPECT_EQ(Confetti().Pieces(), 0);
    for (const ParticleSystem* particles : Confetti().GetNode().GetComponentsInChildren<ParticleSystem>())
        EXPECT_FALSE(particles->IsPlaying());
}

} // namespace
