#pragma once
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

// A directional light shining along its node's +z, with the scene's ambient
// light. The renderer lights the scene with the first active one.
class Light : public Component {
public:
    // The first active and enabled light, or nullptr.
    static Light* Main();
    // The direction the light travels, in world space (unit length).
    glm::vec3 Direction() const;

    // RGBA, 0..1; the light that reaches a face turned to it is color × intensity.
    glm::vec4 color{1.0f, 0.97f, 0.92f, 1};
    float intensity = 1;
    // Light that reaches every surface whatever its facing.
    glm::vec4 ambientColor{0.52f, 0.56f, 0.66f, 1};
};

} // namespace platform
