#pragma once
#include "platform/scene/Component.h"

#include <glm/vec4.hpp>

namespace platform {

// What the mesh renderers share: the colour they draw with. The drawn colour
// of a vertex is its own colour × materialColor × tint; the component's
// enabled flag turns drawing on and off.
class Renderer : public Component {
public:
    // The material's base colour (RGBA, 0..1).
    glm::vec4 materialColor{1.0f};
    // A tint on top of the material, for flashes and fades.
    glm::vec4 tint{1.0f};
    // How far the sun's light wraps round the surface, 0 to 1: 0 lights only the faces turned to it; above 0
    // the light reaches past that line and fades out beyond it, so a round face turned down does not go dark.
    float lightWrap = 0;
    // Draws the faces turned away from the camera too. Off, only the faces wound clockwise as seen are drawn:
    // closed shapes wind their outside so, and the hidden half of them costs nothing.
    bool doubleSided = false;

    // materialColor × tint.
    glm::vec4 Color() const { return materialColor * tint; }
    // lightWrap clamped to 0..1 (NaN: 0).
    float LightWrap() const;

protected:
    Renderer() = default;
};

} // namespace platform
