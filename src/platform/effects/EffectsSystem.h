#pragma once
#include "platform/core/EngineSystem.h"
#include "platform/scene/ComponentList.h"

namespace platform {

class ParticleSystem;

// Simulates the enabled particle systems of the engine once a frame, after
// the tweens, in the order they were enabled, drawing from the engine's
// random source. Particle systems join and leave it as they are enabled and disabled.
class EffectsSystem final : public EngineSystem {
public:
    void Add(ParticleSystem& particles);
    void Remove(ParticleSystem& particles);
    void Animate(float dt) override;

private:
    ComponentList<ParticleSystem> systems_;
};

} // namespace platform
