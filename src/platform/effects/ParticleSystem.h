#pragma once
#include "platform/data/FieldTraits.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace platform {

class Random;

// The volume new particles start in, around the emitter node.
enum class ParticleShape {
    // Along the node's forward (+z) axis within `angle` of it, from a disc of `radius`.
    Cone,
    // Outward in every direction from inside a ball of `radius`.
    Sphere,
};

// Particles emitted at once, `time` seconds into each cycle of emission.
struct ParticleBurst {
    float time = 0;
    int count = 0;
};

// One live particle, in world space: the renderer draws these.
struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    float size = 1;
    glm::vec4 color{1};
    float age = 0;
    float lifetime = 1;
};

// A particle effect simulated on the CPU by the EffectsSystem from the
// engine's seeded random source, so that runs repeat. Particles live in
// world space: they stay where they were born when the emitter moves.
class ParticleSystem final : public Component {
public:
    // Starts playing whenever the component is enabled.
    bool playOnAwake = true;
    // Emission starts over after each `duration`; otherwise it stops then.
    bool looping = true;
    // Seconds of one cycle of emission; above 0.
    float duration = 5;
    // Particles per second while emitting.
    float emissionRate = 10;
    std::vector<ParticleBurst> bursts;
    float startLifetime = 5;
    // Units per second, away from the shape.
    float startSpeed = 5;
    float startSize = 1;
    glm::vec4 startColor{1, 1, 1, 1};
    // Colour at the end of a particle's life, reached linearly from startColor.
    glm::vec4 endColor{1, 1, 1, 1};
    // Pull downwards as a multiple of 9.81 units per second squared.
    float gravity = 0;
    ParticleShape shape = ParticleShape::Cone;
    // Half-angle of the cone, degrees.
    float angle = 25;
    float radius = 1;
    int maxParticles = 1000;

    // Starts emitting from the beginning of a cycle; nothing while already emitting.
    void Play();
    // Stops emitting; the live particles play out.
    void Stop();
    // From Play until Stop, or until a cycle without looping is over and its particles are gone.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    const std::vector<Particle>& Particles() const { return particles_; }

    // Ages, moves and emits particles over dt seconds.
    void Simulate(float dt, Random& random);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Age(float dt);
    // Emits over [cycleTime_, cycleTime_ + dt) of the cycle, wrapping when looping.
    void EmitOver(float dt, Random& random);
    void EmitSpan(float from, float to, Random& random);
    void Emit(int count, Random& random);
    Particle Spawn(Random& random) const;

    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emissionDebt_ = 0;
    std::vector<Particle> particles_;
};

// Bursts in data files: {"time": seconds, "count": n}.
template <> struct FieldTraits<ParticleBurst> {
    static std::string Expected() { return "an object {\"time\": seconds, \"count\": particles}"; }
    static void Read(const nlohmann::json& j, ParticleBurst& out, ReadContext& ctx);
    static nlohmann::json Write(const ParticleBurst& burst);
};

} // namespace platform
