/*
 * Runs one emitter through simulated frames and checks how many particles live, how they move and
 * fade, and when emission ends. Emitter writes a scene around the JSON fields it is given, starts
 * a new engine on it and returns the component; the test then advances time with Frame or Simulate
 * and reads the particle list. A returned reference is good until the next engine reset, so the
 * tests with several runs or cases look the component up again each time.
 */
#include "platform/effects/ParticleSystem.h"

#include "support/SceneFixture.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

class ParticleSystemTest : public testing_support::SceneFixture {
public:
    // Starts an engine on one emitter node with the given fields.
    ParticleSystem& Emitter(const std::string& fields, uint64_t seed = 1) {
        // The old engine goes before the scene file is rewritten, and with it any emitter a test
        // got from an earlier call.
        engine_.reset();
        content_.Write("scenes/main.json",
                       R"({"nodes": [{"name": "Fx", "position": [1, 2, 3], "rotation": [-90, 0, 0],
            "components": [{"type": "ParticleSystem", "fields": )" +
                           fields + "}]}]}");
        // Opened before the engine starts, so that if the scene does not load, its messages can be
        // shown as the reason the node is missing.
        LogCapture log;
        StartEngine(seed);
        Node* node = Tree().FindRoot("Fx");
        if (!node)
            for (const LogEntry& e : log.Entries())
                ADD_FAILURE() << e.text;
        return *node->GetComponent<ParticleSystem>();
    }
};

const char* kBusy = R"({"emissionRate": 40, "bursts": [{"time": 0.2, "count": 7}], "shape": "Sphere",
    "radius": 0.5, "gravity": 1, "startLifetime": 0.8, "endColor": [1, 0, 0, 0]})";

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticlesAndAnotherSeedOthers) {
    auto run = [&](uint64_t seed) {
        Emitter(kBusy, seed);
        Simulate(1.0f, 0.05f);
        // The lambda returns the list by value, so it outlives the engine that the next run
        // resets.
        return Tree().FindRoot("Fx")->GetComponent<ParticleSystem>()->Particles();
    };
    std::vector<Particle> first = run(7), again = run(7), other = run(8);
    // At 40 a second and 0.8 s of life, about 32 particles from the rate alone are alive after one
    // second. The bound keeps the comparison from passing on an empty or nearly empty list.
    ASSERT_GT(first.size(), 10u);
    ASSERT_EQ(first.size(), again.size());
    ASSERT_EQ(first.size(), other.size()); // counts follow the rate, not the dice
    bool otherDiffers = false;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, again[i].position);
        EXPECT_EQ(first[i].size, again[i].size);
        EXPECT_EQ(first[i].color, again[i].color);
        // One differing particle is enough; single positions may happen to match between seeds.
        otherDiffers |= first[i].position != other[i].position;
    }
    EXPECT_TRUE(otherDiffers);
}

TEST_F(ParticleSystemTest, EmissionFollowsRateBurstsCyclesAndCap) {
    struct Case {
        const char* name;
        const char* fields;
        float seconds;
        size_t alive;
        bool emitting;
        bool playing;
    };
    // The first case counts 5 from the burst and 10 x 1 s from the rate, all still alive at 1.5 s
    // because they live 10 s: emission has ended, yet the system plays on while particles remain.
    // In the second the last ones, born by 1 s, are gone by 1.5 s, so playing ends too. The third
    // starts cycles at 0, 0.5 and 1.0 s within its 1.2 s, which gives 3 x 3 = 9.
    std::vector<Case> cases = {
        {"one cycle: burst of 5 and 10 a second", R"({"looping": false, "duration": 1, "emissionRate": 10,
            "bursts": [{"time": 0, "count": 5}], "startLifetime": 10})",
         1.5f, 15, false, true},
        {"over once the last particle is gone", R"({"looping": false, "duration": 1, "emissionRate": 10,
            "startLifetime": 0.5})",
         2.0f, 0, false, false},
        {"bursts again each cycle",
         R"({"duration": 0.5, "emissionRate": 0, "bursts": [{"time": 0, "count": 3}],
            "startLifetime": 10})",
         1.2f, 9, true, true},
        {"capped", R"({"emissionRate": 0, "bursts": [{"time": 0, "count": 100}], "maxParticles": 10})", 0.1f,
         10, true, true},
        {"not played on awake", R"({"playOnAwake": false})", 1.0f, 0, false, false},
    };
    for (const Case& c : cases) {
        ParticleSystem& fx = Emitter(c.fields);
        Simulate(c.seconds, 0.05f);
        EXPECT_EQ(fx.Particles().size(), c.alive) << c.name;
        EXPECT_EQ(fx.IsEmitting(), c.emitting) << c.name;
        EXPECT_EQ(fx.IsPlaying(), c.playing) << c.name;
    }
}

TEST_F(ParticleSystemTest, ParticlesLeaveTheConeAgeFallAndFade) {
    ParticleSystem& fx = Emitter(R"({"emissionRate": 0, "bursts": [{"time": 0, "count": 50}], "angle": 20,
        "radius": 0, "startSpeed": 4, "startSize": 0.3, "startLifetime": 1, "gravity": 1,
        "startColor": [1, 0, 0, 1], "endColor": [0, 0, 1, 0]})");
    // A burst particle is not moved or pulled down in the frame of its birth. With radius 0 each
    // one therefore still sits exactly on the node at (1, 2, 3), at its full start speed.
    Frame(0.25f);
    ASSERT_EQ(fx.Particles().size(), 50u);
    // The node's rotation of -90 about x turns its forward axis up.
    for (const Particle& p : fx.Particles()) {
        EXPECT_NEAR(glm::length(p.velocity), 4, 1e-4f);
        // The y of the unit velocity is the cosine of its angle to straight up. Rounding can push
        // it just past 1, where acos gives NaN, hence the clamp.
        float offAxis = glm::degrees(std::acos(std::clamp(glm::normalize(p.velocity).y, -1.0f, 1.0f)));
        EXPECT_LE(offAxis, 20.0f + 1e-3f);
        EXPECT_EQ(p.position, glm::vec3(1, 2, 3));
        EXPECT_EQ(p.size, 0.3f);
    }
    // Copied, since the next frame changes the particle in the list.
    glm::vec3 v0 = fx.Particles().front().velocity;
    Frame(0.25f);
    const Particle& p = fx.Particles().front();
    EXPECT_NEAR(p.velocity.y, v0.y - 9.81f * 0.25f, 1e-4f);
    // The position moves by the velocity that gravity has already changed. For a start of 4 m/s
    // straight up, the new speed is 4 - 2.4525 = 1.5475 and the height 2 + 0.3869 = 2.3869.
    EXPECT_NEAR(p.position.y, 2 + p.velocity.y * 0.25f, 1e-4f);
    // A quarter of the 1 s lifetime has passed, so each channel is a quarter of the way from start
    // to end colour: red and alpha drop from 1 to 0.75, blue rises from 0 to 0.25.
    EXPECT_NEAR(p.color.r, 0.75f, 1e-5f);
    EXPECT_NEAR(p.color.b, 0.25f, 1e-5f);
    EXPECT_NEAR(p.color.a, 0.75f, 1e-5f);
    // Born at the end of the first frame, they die one lifetime later.
    Simulate(0.5f, 0.25f);
    // They are 0.75 s old here. The next frame brings them to exactly 1 s, and a particle dies on
    // reaching its lifetime, not a frame after it.
    EXPECT_EQ(fx.Particles().size(), 50u);
    Frame(0.25f);
    EXPECT_TRUE(fx.Particles().empty());
}

TEST_F(ParticleSystemTest, SphereParticlesStartInsideTheBallMovingOutward) {
    ParticleSystem& fx =
        Emitter(R"({"emissionRate": 0, "bursts": [{"time": 0, "count": 200}], "shape": "Sphere",
        "radius": 2, "startSpeed": 3})");
    Frame(0.1f);
    ASSERT_EQ(fx.Particles().size(), 200u);
    glm::vec3 spread(0);
    for (const Particle& p : fx.Particles()) {
        glm::vec3 offset = p.position - glm::vec3(1, 2, 3);
        EXPECT_LE(glm::length(offset), 2 + 1e-4f);
        EXPECT_NEAR(glm::length(p.velocity), 3, 1e-4f);
        // Close to the centre the offset is too short to give a dependable direction, so such
        // particles are left out of this check.
        if (glm::length(offset) > 1e-3f) {
            EXPECT_GT(glm::dot(glm::normalize(offset), glm::normalize(p.velocity)), 0.9999f);
        }
        // Unit vectors are summed: 200 pointing one way would average to length 1, while evenly
        // spread random ones average to about 1 / sqrt(200) = 0.07.
        spread += glm::normalize(p.velocity);
    }
    // Every way out, not one side: the directions nearly cancel.
    EXPECT_LT(glm::length(spread) / 200, 0.2f);
}

TEST_F(ParticleSystemTest, NonPositiveDurationIsReportedAndEmitsNothing) {
    LogCapture log;
    ParticleSystem& fx = Emitter(R"({"duration": 0, "bursts": [{"time": 0, "count": 5}]})");
    Simulate(0.5f, 0.1f);
    EXPECT_TRUE(fx.Particles().empty());
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ParticleSystem on \"Fx\": duration must be above 0"));
}

TEST_F(ParticleSystemTest, BadBurstRefusesTheScene) {
    for (const char* burst :
         {R"({"time": -1, "count": 2})", R"({"time": 0, "count": 1.5})", R"({"time": 0})"}) {
        engine_.reset();
        content_.Write("scenes/main.json", std::string(R"({"nodes": [{"name": "Fx", "components": [
            {"type": "ParticleSystem", "fields": {"bursts": [)") +
                                               burst + "]}}]}]}");
        LogCapture log;
        StartEngine();
        // One bad burst refuses the whole scene, not just its component, and the error's path
        // stops at the burst's index rather than at the field inside it.
        EXPECT_TRUE(Tree().Roots().empty()) << burst;
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, "scenes/main.json:/nodes/0/components/0/fields/bursts/0: expected"))
            << burst;
    }
}

TEST_F(ParticleSystemTest, StopLetsParticlesPlayOutAndDisablingClears) {
    ParticleSystem& fx = Emitter(R"({"emissionRate": 20, "startLifetime": 10})");
    Simulate(0.5f, 0.05f);
    fx.Stop();
    // Counted after Stop. The particles live 10 s, so half a second later the number must be
    // unchanged: none added, none expired.
    size_t alive = fx.Particles().size();
    Simulate(0.5f, 0.05f);
    // After Stop the system no longer counts as playing although particles are still alive, unlike
    // a single cycle that has run out.
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_EQ(fx.Particles().size(), alive);
    EXPECT_NE(fx.Particles().front().position, glm::vec3(1, 2, 3));
    fx.Play();
    Simulate(0.5f, 0.05f);
    EXPECT_GT(fx.Particles().size(), alive);
    // Disabling acts at once: the list is empty without another frame.
    fx.GetNode().SetActive(false);
    EXPECT_TRUE(fx.Particles().empty());
    EXPECT_FALSE(fx.IsPlaying());
}

} // namespace
