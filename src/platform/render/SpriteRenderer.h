#pragma once
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace platform {

// A flat image in its node's x-y plane, facing −z, `size` units across,
// drawn in `color` (whose alpha the tweens fade). The component's enabled
// flag turns it on and off.
class SpriteRenderer : public Component {
public:
    // A built-in shape (ShapeNames) or the content path of a PNG ("sprites/eye.png").
    std::string sprite = "square";
    // RGBA, 0..1, multiplied with the image.
    glm::vec4 color{1.0f};
    glm::vec2 size{1.0f, 1.0f};

    // The shapes the renderer draws without an image: "square", "circle", "star".
    static const std::vector<std::string>& ShapeNames();
    // True when sprite names a built-in shape rather than an image file.
    bool IsShape() const;
};

} // namespace platform
