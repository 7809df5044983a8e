#pragma once
#include "platform/spline/SplineSample.h"

#include <array>
#include <glm/vec3.hpp>
#include <vector>

namespace platform {

// The curve through a list of control points: a centripetal Catmull-Rom
// spline (no cusps or loops within a segment, even with uneven spacing),
// with the ends continued by mirroring the neighbouring point. A percent is a
// share of the arc length, so equal steps of percent are equal distances.
// Built once from the points; SplineComputer rebuilds it when they change.
class SplinePath {
public:
    SplinePath() = default;
    // Bounds of the cached samples per segment.
    static constexpr int kMaxSamplesPerSegment = 100;
    // samplesPerSegment: how finely the cached samples cover each segment (1 to kMaxSamplesPerSegment).
    SplinePath(const std::vector<glm::vec3>& points, int samplesPerSegment);

    // The whole length of the curve.
    double Length() const { return length_; }
    // The curve itself at a percent (clamped to 0..1).
    SplineSample Evaluate(double percent) const;
    // Interpolated between the two nearest cached samples: cheaper, close to Evaluate.
    SplineSample EvaluateCached(double percent) const;
    // Cached samples at equal steps of percent, the first at 0 and the last at 1.
    const std::vector<SplineSample>& Samples() const { return samples_; }

private:
    static constexpr int kSubdivisions = 8;
    // One segment between two control points as a cubic a·u³ + b·u² + c·u + d, u in 0..1.
    struct Segment {
        glm::dvec3 a{0.0}, b{0.0}, c{0.0}, d{0.0};
        double start = 0;  // arc length before this segment
        double length = 0; // arc length of this segment
        // Arc length from u = 0 to u = k / kSubdivisions.
        std::array<double, kSubdivisions + 1> lengthAt{};

        glm::dvec3 Position(double u) const { return ((a * u + b) * u + c) * u + d; }
        glm::dvec3 Derivative(double u) const { return (3.0 * a * u + 2.0 * b) * u + c; }
        // Arc length from u0 to u1 (five-point Gauss-Legendre).
        double ArcLength(double u0, double u1) const;
        // The u at which the arc length from 0 reaches s.
        double ParameterAt(double s) const;
    };

    static Segment MakeSegment(const glm::dvec3& p0, const glm::dvec3& p1, const glm::dvec3& p2,
                               const glm::dvec3& p3);
    SplineSample SampleOf(const Segment& segment, double u, double percent) const;

    std::vector<glm::dvec3> points_;
    std::vector<Segment> segments_;
    std::vector<SplineSample> samples_;
    double length_ = 0;
};

} // namespace platform
