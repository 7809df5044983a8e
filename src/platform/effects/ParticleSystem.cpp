/*
 * Simulates particles on the CPU. OnEnable joins the EffectsSystem, which calls Simulate; that
 * ages and moves the live particles, then emits new ones from a steady rate and timed bursts, and
 * OnDisable leaves the system and drops them. emitting_ says whether new particles may appear,
 * while playing_ stays set after a cycle without looping until the last particle is gone. The
 * settings are reflected fields that can change between steps, so some are checked again where
 * they are used.
 */
#include "platform/effects/ParticleSystem.h"

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/ObjectReader.h"
#include "platform/effects/EffectsSystem.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

SR_ENUM(platform::ParticleShape, {{"Cone", 0}, {"Sphere", 1}});

SR_REFLECT_NAMED(platform::ParticleSystem, "ParticleSystem") {
    using P = platform::ParticleSystem;
    t.Field("playOnAwake", &P::playOnAwake)
        .Field("looping", &P::looping)
        .Field("duration", &P::duration)
        .Field("emissionRate", &P::emissionRate)
        .Field("bursts", &P::bursts)
        .Field("startLifetime", &P::startLifetime)
        .Field("startSpeed", &P::startSpeed)
        .Field("startSize", &P::startSize)
        .Field("startColor", &P::startColor)
        .Field("endColor", &P::endColor)
        .Field("gravity", &P::gravity)
        .Field("shape", &P::shape)
        .Field("angle", &P::angle)
        .Field("radius", &P::radius)
        .Field("maxParticles", &P::maxParticles)
        .Operation("Play", &P::Play)
        .Operation("Stop", &P::Stop);
}

namespace platform {

static constexpr float kGravity = 9.81f;

void ParticleSystem::OnEnable() {
    // Systems run in the order they were added: animators pose the emitters before they emit.
    Engine::Current().GetOrAddSystem<AnimatorSystem>();
    Engine::Current().GetOrAddSystem<EffectsSystem>().Add(*this);
    if (playOnAwake)
        Play();
}

void ParticleSystem::OnDisable() {
    // Only looked up, so that disabling does not create the system.
    if (auto* system = Engine::Current().FindSystem<EffectsSystem>())
        system->Remove(*this);
    particles_.clear();
    playing_ = emitting_ = false;
}

void ParticleSystem::Play() {
    // A call while emitting does not restart the cycle. Once a cycle without looping has stopped
    // emitting, Play starts a new one beside the particles still alive.
    if (emitting_)
        return;
    if (!(duration > 0))
        return Log::Error("ParticleSystem on \"" + GetNode().Name() + "\": duration must be above 0, not " +
                          std::to_string(duration));
    playing_ = emitting_ = true;
    cycleTime_ = 0;
    emissionDebt_ = 0;
}

void ParticleSystem::Stop() {
    // Live particles stay: Simulate ages them whatever these flags say, until their lifetime runs
    // out.
    playing_ = emitting_ = false;
}

void ParticleSystem::Simulate(float dt, Random& random) {
    // Ageing comes first, so particles emitted in this step end it at age 0 and at their spawn
    // position.
    Age(dt);
    if (emitting_)
        EmitOver(dt, random);
    // A cycle without looping ends playing once its last particle is gone.
    if (!emitting_ && particles_.empty())
        playing_ = false;
}

void ParticleSystem::Age(float dt) {
    glm::vec3 pull(0, -gravity * kGravity * dt, 0);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the new speed already counts in this step: from
        // rest with gravity 1 and dt 0.1, velocity becomes -0.981 and the particle drops 0.0981.
        p.velocity += pull;
        p.position += p.velocity * dt;
        p.color = startColor + (endColor - startColor) * std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    }
    // Written as a negation so that a NaN lifetime also removes the particle, instead of keeping
    // it forever.
    std::erase_if(particles_, [](const Particle& p) { return !(p.age < p.lifetime); });
}

void ParticleSystem::EmitOver(float dt, Random& random) {
    float left = dt;
    // Splits the step where a cycle ends. With duration 1, cycleTime_ 0.9 and dt 0.25, it emits
    // for 0.9 to 1.0 and, when looping, for 0 to 0.15 of the next cycle.
    while (emitting_ && left > 0) {
        // Play checked this, but the field may have changed since. With a duration of 0 and
        // looping, each span would be 0 and the loop would never end.
        if (!(duration > 0)) {
            emitting_ = false;
            return;
        }
        float span = std::min(left, duration - cycleTime_);
        EmitSpan(cycleTime_, cycleTime_ + span, random);
        cycleTime_ += span;
        left -= span;
        if (cycleTime_ < duration)
            continue;
        cycleTime_ = 0;
        emitting_ = looping;
    }
}

void ParticleSystem::EmitSpan(float from, float to, Random& random) {
    // The fraction of a particle left over is carried to the next span: at rate 10, spans of 0.25
    // add 2.5 each, so the first emits 2 and keeps 0.5, and the second emits 3.
    emissionDebt_ += std::max(emissionRate, 0.0f) * (to - from);
    int steady = int(std::floor(emissionDebt_));
    emissionDebt_ -= float(steady);
    Emit(steady, random);
    // Spans include their start but not their end, so a burst on the border between two fires
    // once. The span that ends the cycle also takes a burst at exactly duration, which no later
    // span would reach.
    bool endsCycle = to >= duration;
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && (b.time < to || (endsCycle && b.time <= duration)))
            Emit(b.count, random);
}

void ParticleSystem::Emit(int count, Random& random) {
    // Particles over the limit are dropped, not postponed: EmitSpan has already taken them off the
    // debt.
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i)
        particles_.push_back(Spawn(random));
}

Particle ParticleSystem::Spawn(Random& random) const {
    // A cone takes four random numbers and a sphere three. Changing their number or order shifts
    // what every later draw from the shared source gets.
    float turn = random.NextFloat(0, glm::two_pi<float>());
    glm::vec3 direction, offset;
    if (shape == ParticleShape::Cone) {
        // An even spread of the cosine covers the cap of directions evenly; an even spread of the
        // angle would crowd the axis, local +z. The angle is measured from that axis, so 90 gives
        // a half sphere.
        float cosTheta = random.NextFloat(std::cos(glm::radians(angle)), 1);
        float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
        direction = {sinTheta * std::cos(turn), sinTheta * std::sin(turn), cosTheta};
        // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        float r = radius * std::sqrt(random.NextFloat(0, 1));
        float around = random.NextFloat(0, glm::two_pi<float>());
        offset = {r * std::cos(around), r * std::sin(around), 0};
    } else {
        float z = random.NextFloat(-1, 1);
        float ring = std::sqrt(std::max(0.0f, 1 - z * z));
        direction = {ring * std::cos(turn), ring * std::sin(turn), z};
        // The cube root does the same for a ball: 0.125 gives half the radius, an eighth of the
        // volume. The offset lies along the direction, so particles fly outward.
        offset = direction * (radius * std::cbrt(random.NextFloat(0, 1)));
    }
    const Transform& t = GetTransform();
    glm::quat rotation = t.Rotation();
    Particle p;
    // The emitter's position and rotation are applied once, here; particles already spawned do not
    // follow it when it moves.
    p.position = t.Position() + rotation * offset;
    p.velocity = rotation * direction * startSpeed;
    p.size = startSize;
    p.color = startColor;
    p.lifetime = startLifetime;
    return p;
}

void FieldTraits<ParticleBurst>::Read(const nlohmann::json& j, ParticleBurst& out, ReadContext& ctx) {
    ParticleBurst burst;
    ObjectReader::CheckMembers(j, ctx, {"time", "count"});
    // The order matters: operator[] on a const object needs the key to exist, so contains comes
    // before each access. The result goes to a local, and out stays untouched on an error.
    bool ok = j.is_object() && j.contains("time") && FieldTraits<float>::Decode(j["time"], burst.time) &&
              burst.time >= 0 && j.contains("count") &&
              FieldTraits<int>::DecodeWithin(j["count"], 0, 1000000, burst.count);
    if (!ok)
        return ctx.Error("expected " + Expected() + ", time 0 or more, count 0 to 1000000");
    out = burst;
}

nlohmann::json FieldTraits<ParticleBurst>::Write(const ParticleBurst& burst) {
    return {{"time", burst.time}, {"count", burst.count}};
}

} // namespace platform
