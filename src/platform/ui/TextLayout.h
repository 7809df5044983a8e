#pragma once
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UiMesh.h"

#include <string>
#include <vector>

namespace platform {

// What a text asks of the layout.
struct TextStyle {
    float fontSize = 40;
    glm::vec4 color{1};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    float lineSpacing = 1;
};

// Lays a UTF-8 text out in a rect as glyph quads: words wrap at the rect's
// width, "\n" breaks lines, lines align as the style says and may run past
// the rect's height. Rich text knows <b>, <color=#RRGGBB[AA]> or
// <color=name> and <size=N>, each closed by its </tag>; other tags stay text.
class TextLayout {
public:
    static std::vector<UiQuad> Build(const std::string& text, const TextStyle& style, const RectLayout& rect,
                                     GlyphAtlas& atlas);

    // Decodes UTF-8; a malformed byte reads as U+FFFD.
    static std::u32string DecodeUtf8(const std::string& text);
};

} // namespace platform
