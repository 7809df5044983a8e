/*
 * Takes the material the base class would render with and changes only its stencil comparison,
 * keeping the reference value and read mask.
 */
#include "platform/ui/InvertedMaskImage.h"

#include "platform/data/TypeBuilder.h"

namespace platform {

Material InvertedMaskImage::GetMaterialForRendering() const {
    Material copy = Image::GetMaterialForRendering();
    copy.SetInt("_StencilComp", int(CompareFunction::NotEqual));
    return copy;
}

} // namespace platform

SR_REFLECT_NAMED(platform::InvertedMaskImage, "InvertedMaskImage") {
    t.Base<platform::Image>();
}
