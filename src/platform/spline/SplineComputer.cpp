#include "platform/spline/SplineComputer.h"

#include "platform/core/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {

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
    auto clamp = [](double p) { return std::isnan(p) ? 0.0 : std::clamp(p, 0.0, 1.0); };
    return std::abs(clamp(to) - clamp(from)) * Path().Length();
}

const SplinePath& SplineComputer::Path() const {
    if (!path_)
        path_ = std::make_unique<SplinePath>(points_, sampleRate_);
    return *path_;
}

bool SplineComputer::CheckIndex(int index, const char* operation) const {
    if (index >= 0 && index < PointCount())
        return true;
    Log::Error("SplineComputer." + std::string(operation) + " on \"" + GetNode().Name() + "\": index " +
               std::to_string(index) + " outside the " + std::to_string(PointCount()) + " points");
    return false;
}

void SplineComputer::Changed() {
    path_.reset();
    ++version_;
}

} // namespace platform

SR_REFLECT_NAMED(platform::SplineComputer, "SplineComputer") {
    t.Field("points", &platform::SplineComputer::points_)
        .Field("sampleRate", &platform::SplineComputer::sampleRate_);
}
