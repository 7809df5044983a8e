#pragma once
#include "platform/ui/Image.h"

namespace platform {

// An image drawn only outside the mask it sits under: a dimming layer with a
// clear window in it, say.
class InvertedMaskImage : public Image {
public:
    // A copy of the image's material whose stencil test passes where the mask is not.
    Material GetMaterialForRendering() const override;
};

} // namespace platform
