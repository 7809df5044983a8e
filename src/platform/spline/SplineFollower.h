#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/spline/SplineDirection.h"

namespace platform {

class SplineComputer;
template <class T> struct Reflect;

// Moves its node along a path at a speed in world units per second, each
// frame while follow is on. It stops at either end of the path and never
// loops: at percent 1 going forward (or 0 going backward) it stays put, still
// following, until its direction changes.
class SplineFollower : public Component {
public:
    // The path; none: the SplineComputer on this node.
    Handle<SplineComputer> spline;
    bool follow = true;
    // World units per second; a negative speed counts as 0.
    float followSpeed = 1.0f;
    SplineDirection direction = SplineDirection::forward;
    // Turns the node to face its way of travel along the path as well as moving it.
    bool applyRotation = true;

    // Where the follower is, 0 at the start of the path and 1 at its end.
    double Percent() const { return percent_; }
    // Jumps to a percent (clamped to 0..1) and places the node there.
    void SetPercent(double percent);
    // Distance along the path between two percents.
    double CalculateLength(double from = 0.0, double to = 1.0) const;
    // The path followed, or nullptr.
    SplineComputer* Spline() const;

    void Start() override;
    void Update() override;

private:
    template <class T> friend struct Reflect;
    // Puts the node at the current percent.
    void Place();

    double percent_ = 0.0;
};

} // namespace platform
