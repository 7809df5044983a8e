#pragma once

namespace platform {

// Where a system runs in the frame. The systems of one step run in the order of
// their phases, whatever order they were made in (docs/architecture.md, "One frame").
enum class SystemPhase {
    Services,  // no step of its own: the data folder's stores and services
    Physics,   // FixedStep: the physics world and its trigger contacts
    Ads,       // Animate: the ad network's loads, shows and their callbacks
    UiInput,   // Animate: presses and clicks on the buttons
    Animation, // Animate: animators pose their nodes
    Effects,   // Animate: particles, emitted from the posed emitters
    Rendering, // Render: the 3D pass and its overlays, the UI among them
};

// A part of the engine that joins the frame loop at fixed places (physics,
// animation, rendering), in the order of its phase.
class EngineSystem {
public:
    explicit EngineSystem(SystemPhase phase) : phase_(phase) {}
    virtual ~EngineSystem() = default;
    SystemPhase Phase() const { return phase_; }
    // Each physics step, after the components' FixedUpdate.
    virtual void FixedStep(float /*dt*/) {}
    // Each frame, after the tweens (the ad network, UI input, animators, particles).
    virtual void Animate(float /*dt*/) {}
    // Each frame, after LateUpdate.
    virtual void Render() {}

private:
    SystemPhase phase_;
};

} // namespace platform
