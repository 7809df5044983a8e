/*
 * Draws a label by laying its text out as glyph quads and adding them to the UI mesh. BuildMesh
 * asks TextLayout for the quads once and reuses them: with an outline, shifted and recoloured
 * copies go in first, then the originals. An outlined label therefore costs nine quads for each
 * glyph.
 */
#include "platform/ui/Text.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/TextLayout.h"

#include <vector>

namespace platform {

namespace {
// The rim is the glyphs drawn beneath, moved to eight points around them.
constexpr glm::vec2 kRim[] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                              {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
} // namespace

void Text::BuildMesh(UiMesh& mesh, const RectLayout& rect, const Material& material) const {
    // The tint enters through the base colour, so text inside a color tag takes only the tint's
    // alpha.
    const TextStyle style{float(fontSize), color * tint, alignment, richText, lineSpacing};
    const std::vector<UiQuad> quads = TextLayout::Build(text, style, rect, mesh.Atlas());
    if (outlineWidth > 0) {
        glm::vec4 rim = outlineColor * tint;
        // The whole rim goes in before the first glyph, so no rim is added after a neighbouring
        // glyph's face.
        for (glm::vec2 direction : kRim)
            for (UiQuad quad : quads) {
                // A width of 2 moves a copy by 2 along an axis or by 1.4 both ways on a diagonal,
                // nearly the same distance.
                glm::vec2 offset = direction * outlineWidth;
                quad.min += offset;
                quad.max += offset;
                quad.center += offset;
                // The rim keeps its own hue under color tags but fades with the glyph: alphas of
                // 0.8 and 0.5 give 0.4.
                quad.color = glm::vec4(glm::vec3(rim), rim.a * quad.color.a);
                mesh.AddQuad(quad, rect, nullptr, material);
            }
    }
    for (const UiQuad& quad : quads)
        mesh.AddQuad(quad, rect, nullptr, material);
}

} // namespace platform

// TextLayout divides these numbers by 3 to get row and column, so their order matters.
SR_ENUM(platform::TextAnchor, {{"UpperLeft", 0},
                               {"UpperCenter", 1},
                               {"UpperRight", 2},
                               {"MiddleLeft", 3},
                               {"MiddleCenter", 4},
                               {"MiddleRight", 5},
                               {"LowerLeft", 6},
                               {"LowerCenter", 7},
                               {"LowerRight", 8}});

SR_REFLECT_NAMED(platform::Text, "Text") {
    using T = platform::Text;
    t.Base<platform::Graphic>()
        .Field("text", &T::text)
        .Field("fontSize", &T::fontSize)
        .Field("alignment", &T::alignment)
        .Field("richText", &T::richText)
        .Field("lineSpacing", &T::lineSpacing)
        .Field("outlineWidth", &T::outlineWidth)
        .Field("outlineColor", &T::outlineColor);
}
