#pragma once
#include "platform/scene/Component.h"
#include "platform/ui/Material.h"
#include "platform/ui/RectLayout.h"

#include <glm/vec4.hpp>

namespace platform {

class UiMesh;

// Base of what the UI draws in its node's rect (images, texts): a colour
// (red, green, blue, alpha as 0 to 1) and whether it takes pointer presses.
class Graphic : public Component {
public:
    glm::vec4 color{1, 1, 1, 1};
    bool raycastTarget = true;
    // Multiplies the colour when drawn; buttons set it for their pressed and disabled looks.
    glm::vec4 tint{1, 1, 1, 1};

    // The material the UI toolkit draws this graphic with, asked at every
    // redraw; under a mask it carries the mask's stencil reference and test.
    virtual Material GetMaterialForRendering() const;
    // Adds this graphic's quads for its laid-out rect.
    virtual void BuildMesh(UiMesh& mesh, const RectLayout& rect, const Material& material) const = 0;

    // Set by the UI renderer before each redraw: how many masks enclose this graphic.
    void SetMaskDepth(int depth) { maskDepth_ = depth; }
    int MaskDepth() const { return maskDepth_; }
    void SetAlpha(float alpha) { color.a = alpha; }

private:
    int maskDepth_ = 0;
};

} // namespace platform
