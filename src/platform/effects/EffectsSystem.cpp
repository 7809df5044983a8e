/*
 * Steps its particle systems with one shared time step and random source, so their order in the
 * list decides which random numbers each one draws.
 */
#include "platform/effects/EffectsSystem.h"

#include "platform/core/Engine.h"
#include "platform/effects/ParticleSystem.h"

namespace platform {

void EffectsSystem::Add(ParticleSystem& particles) {
    systems_.Add(particles);
}

void EffectsSystem::Remove(ParticleSystem& particles) {
    systems_.Remove(particles);
}

void EffectsSystem::Animate(float dt) {
    Random& random = Engine::Current().Rng();
    systems_.ForEach([&](ParticleSystem& particles) { particles.Simulate(dt, random); });
}

} // namespace platform
