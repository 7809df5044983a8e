#pragma once
#include <glm/vec3.hpp>

namespace platform {

// A place on a spline path: where, which way it runs there (unit length) and
// at which percent of the path's length.
struct SplineSample {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    double percent = 0.0;
};

} // namespace platform
