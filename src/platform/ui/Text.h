#pragma once
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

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

    void BuildMesh(UiMesh& mesh, const RectLayout& rect, const Material& material) const override;
};

} // namespace platform
