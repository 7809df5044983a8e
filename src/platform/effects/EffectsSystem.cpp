#include "platform/effects/EffectsSystem.h"

#include "platform/effects/ParticleSystem.h"
#include "platform/engine/Engine.h"

#include <algorithm>

namespace platform {

void EffectsSystem::Add(ParticleSystem& particles) {
    systems_.push_back(Handle<ParticleSystem>(&particles));
}

void EffectsSystem::Remove(ParticleSystem& particles) {
    std::erase_if(systems_, [&](const Handle<ParticleSystem>& h) { return h.Id() == particles.Id(); });
}

void EffectsSystem::Animate(float dt) {
    std::erase_if(systems_, [](const Handle<ParticleSystem>& h) { return !h; });
    Random& random = Engine::Current().Rng();
    for (const Handle<ParticleSystem>& h : systems_)
        if (ParticleSystem* particles = h.Get(); particles && particles->IsActiveAndEnabled())
            particles->Simulate(dt, random);
}

} // namespace platform
