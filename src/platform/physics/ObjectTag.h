#pragma once

namespace platform {

// What one of our Bullet collision objects stands for, kept in its user
// index; the pair filter and the trigger search read it. The user index 2
// holds the serial of the owning body (0: none, a static collider).
struct ObjectTag {
    // A trigger collider's own object.
    static constexpr int kTrigger = 1;
    // A rigid body that is driven by the simulation (not kinematic).
    static constexpr int kDynamic = 2;
    // A rigid body (its compound holds the body's solid colliders).
    static constexpr int kBody = 4;
};

} // namespace platform
