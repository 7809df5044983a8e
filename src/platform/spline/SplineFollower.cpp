/*
 * Turns speed and frame time into a share of the path's length, adds it to the stored percent and
 * poses the node there. Start and Update both go through SetPercent, which clamps and then calls
 * Place, so a change made that way reaches the transform at once. The path is looked up again on
 * each use rather than kept.
 */
#include "platform/spline/SplineFollower.h"

#include "platform/data/TypeBuilder.h"
#include "platform/engine/Time.h"
#include "platform/scene/Node.h"
#include "platform/spline/SplineComputer.h"

#include <algorithm>
#include <cmath>

namespace platform {

void SplineFollower::SetPercent(double percent) {
    // NaN passes through std::clamp unchanged, so it is caught first.
    percent_ = std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 1.0);
    Place();
}

double SplineFollower::CalculateLength(double from, double to) const {
    SplineComputer* path = Spline();
    return path ? path->CalculateLength(from, to) : 0.0;
}

SplineComputer* SplineFollower::Spline() const {
    return spline ? spline.Get() : GetNode().GetComponent<SplineComputer>();
}

void SplineFollower::Start() {
    // Reflection writes percent_ directly, so this clamps a loaded value and places the node even
    // when follow is off.
    SetPercent(percent_);
}

void SplineFollower::Update() {
    SplineComputer* path = Spline();
    if (!follow || !path)
        return;
    double length = path->CalculateLength();
    // max(0, NaN) is 0 too.
    double distance = double(std::max(0.0f, followSpeed)) * double(Time::DeltaTime());
    if (length > 0.0 && distance > 0.0) {
        // At speed 2, a frame of 0.5 s and length 10, distance is 1 and step is 0.1.
        double step = distance / length;
        SetPercent(percent_ + (direction == SplineDirection::forward ? step : -step));
    }
}

void SplineFollower::Place() {
    SplineComputer* path = Spline();
    if (!path || path->PointCount() == 0)
        return;
    SplineSample at = path->EvaluateExact(percent_);
    Transform& transform = GetTransform();
    transform.SetPosition(at.position);
    if (applyRotation)
        transform.SetRotation(
            Transform::LookRotation(direction == SplineDirection::forward ? at.forward : -at.forward));
}

} // namespace platform

SR_ENUM(platform::SplineDirection, {{"forward", 0}, {"backward", 1}});

SR_REFLECT_NAMED(platform::SplineFollower, "SplineFollower") {
    using F = platform::SplineFollower;
    t.Field("spline", &F::spline)
        .Field("follow", &F::follow)
        .Field("followSpeed", &F::followSpeed)
        .Field("direction", &F::direction)
        .Field("applyRotation", &F::applyRotation)
        .Field("percent", &F::percent_);
}
