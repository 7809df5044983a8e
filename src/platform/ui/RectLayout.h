#pragma once
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace platform {

// A laid-out rect: its corners in its own local units (the origin is the
// pivot) and the matrix from those units to screen pixels (origin bottom-left).
struct RectLayout {
    glm::vec2 min{0};
    glm::vec2 max{0};
    glm::mat3 toScreen{1.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    glm::vec2 ToScreen(glm::vec2 local) const { return glm::vec2(toScreen * glm::vec3(local, 1)); }
    bool Contains(glm::vec2 local) const {
        return local.x >= min.x && local.x <= max.x && local.y >= min.y && local.y <= max.y;
    }
};

} // namespace platform
