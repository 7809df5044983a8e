#pragma once
#include <glm/vec3.hpp>
#include <vector>

namespace platform {
class SplineComputer;
}

// The level's track as the bot sees it laid on the ground: points every few
// centimetres with the distance along the track from its start, so that
// anything in the level can be placed at a distance along it.
class PathTrace {
public:
    explicit PathTrace(const platform::SplineComputer& path, int samples = 800);

    double Length() const { return along_.back(); }
    // The distance along the track of the point on it nearest to p (on the ground plane).
    double Project(const glm::vec3& p) const;
    glm::vec3 PointAt(double distance) const;
    // The stretch of the track (first and last distance) whose points lie within reach of the segment from
    // a to b on the ground plane; empty (first > last) when none does.
    std::pair<double, double> Near(const glm::vec3& a, const glm::vec3& b, float reach) const;

private:
    std::vector<glm::vec3> points_;
    std::vector<double> along_;
};
