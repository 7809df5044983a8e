#pragma once
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace platform {

// A strip through points given in world space, its width going from
// startWidth at the first point to endWidth at the last. The component's
// enabled flag turns its rendering on and off.
class LineRenderer : public Component {
public:
    // The points in world space, in drawing order.
    std::vector<glm::vec3> positions{{0, 0, 0}, {0, 0, 1}};
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    // RGBA, 0..1.
    glm::vec4 color{1.0f};

    int PositionCount() const { return int(positions.size()); }
    // Keeps the first points; new ones start at the origin.
    void SetPositionCount(int count);
    // A point by index; an index out of range logs an error and reads as the origin.
    glm::vec3 GetPosition(int index) const;
    // Sets a point; an index out of range logs an error and changes nothing.
    void SetPosition(int index, const glm::vec3& position);
    // The width at a share of the way from the first point (0) to the last (1).
    float WidthAt(float share) const;

private:
    bool CheckIndex(int index, const char* operation) const;
};

} // namespace platform
