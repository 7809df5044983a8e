#pragma once
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/spline/SplinePath.h"
#include "platform/spline/SplineSample.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

template <class T> struct Reflect;

// A path through control points given in world space (the node's own
// transform does not move them). Percents run from 0 at the first point to 1
// at the last in proportion to the distance along the curve; see SplinePath
// for the curve. Evaluations come exactly from the curve or, cheaper, from
// samples cached until the points change.
class SplineComputer : public Component {
public:
    // Data files give 2 to kMaxPoints points, not all at one place (a path without length
    // never ends), and 1 to SplinePath::kMaxSamplesPerSegment samples per segment.
    static constexpr int kMaxPoints = 4096;

    int PointCount() const { return int(points_.size()); }
    // A control point's world position; an index out of range logs an error and reads as the origin.
    glm::vec3 GetPoint(int index) const;
    // Moves a control point; an index out of range logs an error and changes nothing.
    void SetPoint(int index, const glm::vec3& position);
    const std::vector<glm::vec3>& Points() const { return points_; }
    void SetPoints(std::vector<glm::vec3> points);

    // Cached samples per segment between two control points (1 to SplinePath::kMaxSamplesPerSegment).
    int SampleRate() const { return sampleRate_; }
    void SetSampleRate(int samplesPerSegment);

    // From the cached samples.
    SplineSample Evaluate(double percent) const;
    glm::vec3 EvaluatePosition(double percent) const { return Evaluate(percent).position; }
    glm::vec3 EvaluateForward(double percent) const { return Evaluate(percent).forward; }
    // From the curve itself.
    SplineSample EvaluateExact(double percent) const;
    glm::vec3 EvaluatePositionExact(double percent) const { return EvaluateExact(percent).position; }
    glm::vec3 EvaluateForwardExact(double percent) const { return EvaluateExact(percent).forward; }
    // Distance along the curve between two percents, in either order.
    double CalculateLength(double from = 0.0, double to = 1.0) const;

    // Grows whenever the points or the sample rate change.
    uint64_t Version() const { return version_; }
    // The curve of the current points; the reference holds until they change.
    const SplinePath& Path() const;

private:
    template <class T> friend struct Reflect;
    // What a data file gave that cannot work (see kMaxPoints).
    static std::optional<FieldProblem> CheckFields(const SplineComputer& spline);
    bool CheckIndex(int index, const char* operation) const;
    void Changed();

    std::vector<glm::vec3> points_;
    int sampleRate_ = 10;
    uint64_t version_ = 1;
    // Built on first use after a change.
    mutable std::unique_ptr<SplinePath> path_;
};

} // namespace platform
