/*
 * Turns an image's sprite, colours and fill settings into one quad for the UI mesh. BuildMesh
 * takes the quad from GlyphQuad for icon sprites and from ShapeQuad otherwise, colours it, lets
 * ApplyFill cut it, and hands over the sprite only when it is a texture. The quad's shape vector
 * holds the kind first and the sizes that kind needs after it.
 */
#include "platform/ui/Image.h"

#include "platform/data/TypeBuilder.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

namespace platform {

void Image::BuildMesh(UiMesh& mesh, const RectLayout& rect, const Material& material) const {
    // An empty fill adds no quad at all, rather than one without extent.
    if (type == ImageType::Filled && fillAmount <= 0)
        return;
    UiQuad quad =
        sprite && sprite->Shape() == SpriteShape::Glyph ? GlyphQuad(mesh, rect) : ShapeQuad(mesh, rect);
    quad.color = color * tint;
    if (type == ImageType::Filled)
        ApplyFill(quad, rect);
    const bool textured = sprite && sprite->Shape() == SpriteShape::Texture;
    mesh.AddQuad(quad, rect, textured ? sprite : nullptr, material);
}

UiQuad Image::ShapeQuad(UiMesh&, const RectLayout& rect) const {
    UiQuad quad;
    quad.min = rect.min;
    quad.max = rect.max;
    quad.center = rect.Center();
    // The computed shapes carry the rect's half extents: a rect of 200 by 100 gives 100 and 50.
    const glm::vec2 half = rect.Size() * 0.5f;
    const SpriteShape shape = sprite ? sprite->Shape() : SpriteShape::Rect;
    switch (shape) {
    case SpriteShape::Texture:
        quad.shape = {float(QuadKind::Texture), 0, 0, 0};
        break;
    case SpriteShape::Circle:
        quad.shape = {float(QuadKind::Ellipse), half.x, half.y, 0};
        break;
    case SpriteShape::Star:
        quad.shape = {float(QuadKind::Star), half.x, half.y, 0};
        break;
    case SpriteShape::RoundedRect:
        quad.shape = {float(QuadKind::RoundedRect), half.x, half.y, sprite->CornerRadius()};
        break;
    default:
        quad.shape = {float(QuadKind::RoundedRect), half.x, half.y, 0};
        break;
    }
    return quad;
}

// The symbol's inked box is fitted into the rect, keeping its proportions.
UiQuad Image::GlyphQuad(UiMesh& mesh, const RectLayout& rect) const {
    UiQuad quad;
    const AtlasGlyph& glyph = mesh.Atlas().Get(FontLibrary::FindIconGlyph(sprite->Codepoint()));
    if (glyph.empty)
        return quad;
    // The atlas size includes padding on both sides, so the fit is measured on the ink alone. The
    // floor of 1 keeps the divisions below from dividing by zero.
    const glm::vec2 ink = glm::max(glyph.size - 2.0f * float(GlyphAtlas::kPadding), glm::vec2(1));
    const glm::vec2 size = rect.Size();
    // The smaller ratio fits both ways: ink of 40 by 80 in a rect of 100 by 100 scales by 1.25, to
    // 50 by 100.
    const float scale = std::min(size.x / ink.x, size.y / ink.y);
    quad.center = rect.Center();
    // The quad spans the padded glyph, so it can reach past the rect by the scaled padding while
    // the ink stays inside.
    quad.min = quad.center - glyph.size * scale * 0.5f;
    quad.max = quad.center + glyph.size * scale * 0.5f;
    quad.uvMin = glyph.uvMin;
    quad.uvMax = glyph.uvMax;
    quad.shape = {float(QuadKind::Glyph), 0, 0, 0};
    return quad;
}

void Image::ApplyFill(UiQuad& quad, const RectLayout& rect) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod == FillMethod::Radial360) {
        // Start angles in radians for origins 0 to 3, a quarter turn apart; an origin outside that
        // range is clamped to the nearest end.
        static constexpr float kStart[4] = {-glm::half_pi<float>(), 0, glm::half_pi<float>(),
                                            glm::pi<float>()};
        // A radial fill leaves the quad's corners alone and passes the share, start angle and
        // turning direction on in the fill vector.
        quad.fill = {1, amount, kStart[std::clamp(fillOrigin, 0, 3)], fillClockwise ? 1.0f : -1.0f};
        return;
    }
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    const float length = rect.max[axis] - rect.min[axis];
    // Origin 0 fills from the low side and any other value from the high side: between -50 and 50,
    // an amount of 0.25 cuts at -25 or at 25.
    if (fillOrigin == 0)
        quad.Clip(axis, rect.min[axis] + length * amount, true);
    else
        quad.Clip(axis, rect.max[axis] - length * amount, false);
}

} // namespace platform

SR_ENUM(platform::ImageType, {{"Simple", 0}, {"Filled", 1}});
SR_ENUM(platform::FillMethod, {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});

SR_REFLECT_NAMED(platform::Image, "Image") {
    using I = platform::Image;
    t.Base<platform::Graphic>()
        .Field("sprite", &I::sprite)
        .Field("type", &I::type)
        .Field("fillMethod", &I::fillMethod)
        .Field("fillAmount", &I::fillAmount)
        .Field("fillOrigin", &I::fillOrigin)
        .Field("fillClockwise", &I::fillClockwise);
}
