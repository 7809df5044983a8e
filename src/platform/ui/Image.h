#pragma once
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiMesh.h"

#include <memory>

namespace platform {

// Whether an image shows whole or only a filled part.
enum class ImageType { Simple, Filled };
// How a filled image fills: along x, along y, or round its centre.
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite drawn in its rect, tinted by the colour; no sprite draws a plain
// rectangle. A filled image shows the fillAmount share (0 to 1) of itself,
// from fillOrigin: left 0 or right 1 (horizontal), bottom 0 or top 1
// (vertical), bottom 0, right 1, top 2 or left 3 (radial).
class Image : public Graphic {
public:
    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;

    void BuildMesh(UiMesh& mesh, const RectLayout& rect, const Material& material) const override;

private:
    UiQuad ShapeQuad(UiMesh& mesh, const RectLayout& rect) const;
    UiQuad GlyphQuad(UiMesh& mesh, const RectLayout& rect) const;
    void ApplyFill(UiQuad& quad, const RectLayout& rect) const;
};

} // namespace platform
