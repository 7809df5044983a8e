#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

// One vertex of a triangle mesh, laid out as the renderer uploads it.
struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    // RGBA, each 0..1; multiplied by the renderer's colours.
    glm::vec4 color{1.0f};
    glm::vec2 uv{0.0f};
};

} // namespace platform
