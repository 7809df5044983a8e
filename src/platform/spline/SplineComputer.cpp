/*
 * Owns the control points and answers questions about the curve through a SplinePath built from
 * them on demand. Each setter that alters the points or the sample rate ends in Changed, which
 * drops that path and raises the version, so the next query rebuilds it and users of the curve can
 * tell that their own results are out of date. Values from data files are checked by CheckFields
 * instead of being corrected.
 */
#include "platform/spline/SplineComputer.h"

#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

namespace platform {

// Points closer than this to the first all count as one place.
static constexpr float kMinExtent = 1e-4f;

glm::vec3 SplineComputer::GetPoint(int index) const {
    return CheckIndex(index, "GetPoint") ? points_[size_t(index)] : glm::vec3(0.0f);
}

void SplineComputer::SetPoint(int index, const glm::vec3& position) {
    if (!CheckIndex(index, "SetPoint"))
        return;
    points_[size_t(index)] = position;
    Changed();
}

void SplineComputer::SetPoints(std::vector<glm::vec3> points) {
    points_ = std::move(points);
    Changed();
}

void SplineComputer::SetSampleRate(int samplesPerSegment) {
    // Pulled into range, so 0 becomes 1, whereas CheckFields reports such a rate as a problem.
    sampleRate_ = std::clamp(samplesPerSegment, 1, SplinePath::kMaxSamplesPerSegment);
    Changed();
}

SplineSample SplineComputer::Evaluate(double percent) const {
    return Path().EvaluateCached(percent);
}

SplineSample SplineComputer::EvaluateExact(double percent) const {
    return Path().Evaluate(percent);
}

double SplineComputer::CalculateLength(double from, double to) const {
    // NaN is caught first because std::clamp would let it through. Percents are proportional to
    // distance, so on a path 20 long, 0.75 to 0.25 gives 0.5 × 20 = 10.
    auto clamp = [](double p) { return std::isnan(p) ? 0.0 : std::clamp(p, 0.0, 1.0); };
    return std::abs(clamp(to) - clamp(from)) * Path().Length();
}

// Const callers can trigger the build because path_ is mutable. The next Changed destroys the
// object, so keep the reference no longer than that.
const SplinePath& SplineComputer::Path() const {
    if (!path_)
        path_ = std::make_unique<SplinePath>(points_, sampleRate_);
    return *path_;
}

std::optional<FieldProblem> SplineComputer::CheckFields(const SplineComputer& spline) {
    const std::vector<glm::vec3>& points = spline.points_;
    if (points.size() < 2 || points.size() > size_t(kMaxPoints))
        return FieldProblem{"points", "expected 2 to " + std::to_string(kMaxPoints) + " points, got " +
                                          std::to_string(points.size())};
    // The count check above makes points[0] valid. Comparing with it alone is enough: if no point
    // is further than kMinExtent from it, no two points are more than twice that apart.
    bool apart = std::any_of(points.begin(), points.end(),
                             [&](const glm::vec3& p) { return glm::distance(p, points[0]) > kMinExtent; });
    if (!apart)
        return FieldProblem{"points",
                            "expected points that are not all at one place: the path has no length"};
    if (spline.sampleRate_ < 1 || spline.sampleRate_ > SplinePath::kMaxSamplesPerSegment)
        return FieldProblem{"sampleRate", "expected 1 to " +
                                              std::to_string(SplinePath::kMaxSamplesPerSegment) +
                                              " samples per segment"};
    return std::nullopt;
}

bool SplineComputer::CheckIndex(int index, const char* operation) const {
    if (index >= 0 && index < PointCount())
        return true;
    Log::Error("SplineComputer." + std::string(operation) + " on \"" + GetNode().Name() + "\": index " +
               std::to_string(index) + " outside the " + std::to_string(PointCount()) + " points");
    return false;
}

// A new setter for points_ or sampleRate_ must end here, or queries keep answering from the old
// curve. The version starts at 1, which leaves 0 free to mean "no spline".
void SplineComputer::Changed() {
    path_.reset();
    ++version_;
}

} // namespace platform

SR_REFLECT_NAMED(platform::SplineComputer, "SplineComputer") {
    t.Field("points", &platform::SplineComputer::points_)
        .Field("sampleRate", &platform::SplineComputer::sampleRate_)
        .Check(&platform::SplineComputer::CheckFields);
}
