#include "platform/ui/Graphic.h"

#include "platform/data/TypeBuilder.h"

namespace platform {

// Inside n masks the stencil holds n, so the graphic draws only where it equals n.
Material Graphic::GetMaterialForRendering() const {
    Material material;
    if (maskDepth_ > 0) {
        material.SetInt("_Stencil", maskDepth_);
        material.SetInt("_StencilComp", int(CompareFunction::Equal));
        material.SetInt("_StencilReadMask", 255);
    }
    return material;
}

} // namespace platform

SR_REFLECT_NAMED(platform::Graphic, "Graphic") {
    t.Field("color", &platform::Graphic::color).Field("raycastTarget", &platform::Graphic::raycastTarget);
}
