#pragma once
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

#include <glm/vec4.hpp>
#include <string>

namespace platform {

// A text label in its rect, from the UI's glyph atlas. Font size is in
// canvas units per em; rich text tags are described by TextLayout.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    float lineSpacing = 1;
    // A dark rim around every glyph so the text reads on any background: its width in canvas units (0 for
    // none) and its colour, multiplied by the tint.
    float outlineWidth = 0;
    glm::vec4 outlineColor{0, 0, 0, 1};

    void BuildMesh(UiMesh& mesh, const RectLayout& rect, const Material& material) const override;
};

} // namespace platform
