/*
 * Samples a spline into points with the running length at each, so that places on the track can be
 * given as distances from its start. The constructor fills both arrays in step, and the queries
 * only read them. Project and Near compare positions on the ground (x and z), but the lengths
 * themselves include height.
 */
#include "bot/PathTrace.h"

#include "platform/spline/SplineComputer.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <limits>

namespace {

glm::vec2 Ground(const glm::vec3& p) {
    return {p.x, p.z};
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // When a and b coincide, t stays 0 and this is the plain distance to that point.
    float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}

} // namespace

PathTrace::PathTrace(const platform::SplineComputer& path, int samples) {
    // Two samples at least: the step divides by samples - 1, and a segment needs both ends.
    samples = std::max(samples, 2);
    for (int i = 0; i < samples; ++i) {
        glm::vec3 p = path.EvaluatePosition(double(i) / (samples - 1));
        along_.push_back(points_.empty() ? 0.0 : along_.back() + glm::distance(points_.back(), p));
        points_.push_back(p);
    }
}

double PathTrace::Project(const glm::vec3& p) const {
    double best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    glm::vec2 q = Ground(p);
    for (size_t i = 1; i < points_.size(); ++i) {
        glm::vec2 a = Ground(points_[i - 1]), ab = Ground(points_[i]) - a;
        float len2 = glm::dot(ab, ab);
        float t = len2 > 0 ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        float d = glm::distance(q, a + ab * t);
        // On an exact tie the stretch nearer the start wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = along_[i - 1] + (along_[i] - along_[i - 1]) * t;
        }
    }
    return best;
}

// Distances off either end give the end point. With lengths 0, 2, 5, a distance of 3 finds i = 2
// and t = 1 / 3.
glm::vec3 PathTrace::PointAt(double distance) const {
    auto it = std::lower_bound(along_.begin(), along_.end(), distance);
    if (it == along_.begin())
        return points_.front();
    if (it == along_.end())
        return points_.back();
    size_t i = size_t(it - along_.begin());
    double span = along_[i] - along_[i - 1];
    float t = span > 0 ? float((distance - along_[i - 1]) / span) : 0.0f;
    return points_[i - 1] + (points_[i] - points_[i - 1]) * t;
}

std::pair<double, double> PathTrace::Near(const glm::vec3& a, const glm::vec3& b, float reach) const {
    // If no sample is within reach, first stays above last, which is how a caller can tell that
    // the stretch is empty.
    double first = std::numeric_limits<double>::max(), last = std::numeric_limits<double>::lowest();
    // Only the sampled points are tested, so the stretch's ends are as fine as the sample spacing.
    for (size_t i = 0; i < points_.size(); ++i)
        if (SegmentDistance(Ground(points_[i]), Ground(a), Ground(b)) < reach) {
            first = std::min(first, along_[i]);
            last = std::max(last, along_[i]);
        }
    return {first, last};
}
