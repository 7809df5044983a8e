#include "platform/ui/Text.h"

#include "platform/data/TypeBuilder.h"
#include "platform/ui/TextLayout.h"

namespace platform {

void Text::BuildMesh(UiMesh& mesh, const RectLayout& rect, const Material& material) const {
    const TextStyle style{float(fontSize), color * tint, alignment, richText, lineSpacing};
    for (const UiQuad& quad : TextLayout::Build(text, style, rect, mesh.Atlas()))
        mesh.AddQuad(quad, rect, nullptr, material);
}

} // namespace platform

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
        .Field("lineSpacing", &T::lineSpacing);
}
