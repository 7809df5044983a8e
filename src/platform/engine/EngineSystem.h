#pragma once

namespace platform {

// A part of the engine that joins the frame loop at fixed places (physics,
// animation, rendering). Systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Each physics step, after the components' FixedUpdate.
    virtual void FixedStep(float /*dt*/) {}
    // Each frame, after the tweens (animators, particles).
    virtual void Animate(float /*dt*/) {}
    // Each frame, after LateUpdate.
    virtual void Render() {}
};

} // namespace platform
