/*
 * Builds cubic segments through the control points, measures them, and answers queries by share of
 * total arc length. The constructor fills segments_ and length_ first, because the cached samples
 * are then produced by Evaluate, which reads both. Evaluate turns a percent into a distance, picks
 * the segment holding it and inverts that segment's arc length numerically. EvaluateCached only
 * blends stored samples. The work is in double precision and narrows to float in the samples.
 */
#include "platform/spline/SplinePath.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace platform {

namespace {

// Gauss-Legendre nodes and weights on [-1, 1].
constexpr double kNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                              0.9061798459386640};
constexpr double kWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                0.2369268850561891, 0.2369268850561891};

// Knot spacing of the centripetal parameterisation.
double Knot(const glm::dvec3& a, const glm::dvec3& b) {
    // The square root of the distance is what makes the spacing centripetal: points 4 units apart
    // get a knot interval of 2.
    return std::sqrt(glm::length(b - a));
}

} // namespace

SplinePath::SplinePath(const std::vector<glm::vec3>& points, int samplesPerSegment) {
    for (const glm::vec3& p : points)
        points_.emplace_back(p);
    size_t n = points_.size();
    // With fewer than two points this loop does not run, so length_ stays 0 and Evaluate takes its
    // early returns.
    for (size_t i = 0; i + 1 < n; ++i) {
        // Mirrored neighbours continue the curve past its ends.
        glm::dvec3 before = i > 0 ? points_[i - 1] : 2.0 * points_[0] - points_[1];
        // On a line with the last two points at 3 and 5, the mirrored neighbour is 2 * 5 - 3 = 7.
        glm::dvec3 after = i + 2 < n ? points_[i + 2] : 2.0 * points_[n - 1] - points_[n - 2];
        Segment s = MakeSegment(before, points_[i], points_[i + 1], after);
        s.start = length_;
        for (int k = 0; k < kSubdivisions; ++k)
            s.lengthAt[k + 1] =
                s.lengthAt[k] + s.ArcLength(double(k) / kSubdivisions, double(k + 1) / kSubdivisions);
        s.length = s.lengthAt[kSubdivisions];
        length_ += s.length;
        segments_.push_back(s);
    }
    // Neighbouring segments share their boundary, hence the single extra sample: 3 segments at 10
    // samples each give 31, spaced 1/30 of the length apart. Without segments there is still one.
    size_t count = segments_.size() * size_t(std::clamp(samplesPerSegment, 1, kMaxSamplesPerSegment)) + 1;
    for (size_t k = 0; k < count; ++k)
        samples_.push_back(Evaluate(count > 1 ? double(k) / double(count - 1) : 0.0));
}

SplinePath::Segment SplinePath::MakeSegment(const glm::dvec3& p0, const glm::dvec3& p1, const glm::dvec3& p2,
                                            const glm::dvec3& p3) {
    Segment s;
    s.d = p1;
    double t1 = Knot(p1, p2);
    if (t1 < 1e-12)
        return s; // two points at one place: the segment is that point
    double t0 = Knot(p0, p1), t2 = Knot(p2, p3);
    // A neighbour on top of its point would divide by zero; spacing it like the segment keeps the tangent.
    t0 = t0 < 1e-12 ? t1 : t0;
    t2 = t2 < 1e-12 ? t1 : t2;
    // Tangents of the non-uniform Catmull-Rom spline, scaled to u in 0..1 (Hermite form).
    glm::dvec3 m1 = ((p1 - p0) / t0 - (p2 - p0) / (t0 + t1) + (p2 - p1) / t1) * t1;
    glm::dvec3 m2 = ((p2 - p1) / t1 - (p3 - p1) / (t1 + t2) + (p3 - p2) / t2) * t1;
    // Hermite coefficients: u = 0 gives p1, and at u = 1 the sum a + b + c + d reduces to p2, so
    // consecutive segments meet exactly.
    s.a = 2.0 * p1 - 2.0 * p2 + m1 + m2;
    s.b = -3.0 * p1 + 3.0 * p2 - 2.0 * m1 - m2;
    s.c = m1;
    return s;
}

double SplinePath::Segment::ArcLength(double u0, double u1) const {
    // The nodes cover [-1, 1], so they are scaled by half and shifted to mid; the sum is scaled by
    // half again for the change of variable.
    double half = (u1 - u0) * 0.5, mid = (u0 + u1) * 0.5, sum = 0.0;
    for (int i = 0; i < 5; ++i)
        sum += kWeights[i] * glm::length(Derivative(mid + half * kNodes[i]));
    return sum * half;
}

double SplinePath::Segment::ParameterAt(double s) const {
    // Finds the subdivision containing s in the length table, so the search starts in an eighth of
    // the segment. At s equal to the full length upper_bound returns the end, and the clamp keeps
    // k on the last subdivision.
    auto above = std::upper_bound(lengthAt.begin(), lengthAt.end(), s);
    int k = std::clamp(int(above - lengthAt.begin()) - 1, 0, kSubdivisions - 1);
    double base = double(k) / kSubdivisions;
    double lo = base, hi = double(k + 1) / kSubdivisions;
    double span = lengthAt[k + 1] - lengthAt[k];
    double u = span > 0.0 ? lo + (hi - lo) * std::clamp((s - lengthAt[k]) / span, 0.0, 1.0) : lo;
    // Newton's method on the arc length, kept inside a shrinking bracket.
    for (int i = 0; i < 12; ++i) {
        double error = lengthAt[k] + ArcLength(base, u) - s;
        if (std::abs(error) < 1e-12 * (1.0 + length))
            break;
        (error > 0.0 ? hi : lo) = u;
        double speed = glm::length(Derivative(u));
        // Where the speed is zero Newton's step cannot be taken; lo - 1.0 lies outside the bracket
        // on purpose, so the next line bisects instead.
        double next = speed > 0.0 ? u - error / speed : lo - 1.0;
        u = next > lo && next < hi ? next : (lo + hi) * 0.5;
    }
    return u;
}

SplineSample SplinePath::SampleOf(const Segment& segment, double u, double percent) const {
    SplineSample out;
    out.position = glm::vec3(segment.Position(u));
    out.percent = percent;
    glm::dvec3 direction = segment.Derivative(u);
    // The derivative can vanish, and normalizing it would then give no direction. The chord of the
    // segment stands in; if that is zero too, the sample keeps its default forward.
    if (glm::length(direction) < 1e-12)
        direction = segment.Position(1.0) - segment.Position(0.0);
    if (glm::length(direction) > 1e-12)
        out.forward = glm::vec3(glm::normalize(direction));
    return out;
}

SplineSample SplinePath::Evaluate(double percent) const {
    percent = std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 1.0);
    if (points_.empty())
        return SplineSample{{0, 0, 0}, {0, 0, 1}, percent};
    // Also covers one point or several at the same place. Past this check some segment has a
    // positive length, which the forward search below relies on to end.
    if (length_ <= 0.0)
        return SplineSample{glm::vec3(points_.front()), {0, 0, 1}, percent};
    double s = percent * length_;
    // Takes the last segment starting at or before s: with starts 0, 4 and 9, s = 5 gives index 1.
    auto after = std::upper_bound(segments_.begin(), segments_.end(), s,
                                  [](double at, const Segment& seg) { return at < seg.start; });
    size_t i = size_t(std::max<ptrdiff_t>(after - segments_.begin() - 1, 0));
    // Segments without length hold no percent of their own: use the last real one.
    while (i > 0 && segments_[i].length <= 0.0)
        --i;
    while (segments_[i].length <= 0.0)
        ++i;
    const Segment& seg = segments_[i];
    return SampleOf(seg, seg.ParameterAt(std::clamp(s - seg.start, 0.0, seg.length)), percent);
}

SplineSample SplinePath::EvaluateCached(double percent) const {
    percent = std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 1.0);
    if (samples_.size() < 2)
        return samples_.empty() ? Evaluate(percent)
                                : SplineSample{samples_[0].position, samples_[0].forward, percent};
    double at = percent * double(samples_.size() - 1);
    // With 101 samples, percent 0.256 gives at = 25.6, so i = 25 and t = 0.6. At percent 1 the cap
    // gives i = 99 and t = 1, keeping i + 1 in range.
    size_t i = std::min(size_t(at), samples_.size() - 2);
    auto t = float(at - double(i));
    const SplineSample &a = samples_[i], &b = samples_[i + 1];
    SplineSample out{a.position + (b.position - a.position) * t, a.forward, percent};
    glm::vec3 blended = a.forward + (b.forward - a.forward) * t;
    // Nearly opposite directions can cancel to almost nothing in the blend; the earlier sample's
    // forward is kept then.
    if (glm::length(blended) > 1e-6f)
        out.forward = glm::normalize(blended);
    return out;
}

} // namespace platform
