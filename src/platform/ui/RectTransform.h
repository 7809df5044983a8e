#pragma once
#include "platform/scene/Component.h"
#include "platform/ui/RectLayout.h"

#include <glm/vec2.hpp>
#include <optional>

namespace platform {

// The rect of a UI node inside its parent's rect: anchors (fractions of the
// parent's rect), a pivot (fraction of its own rect), the pivot's offset from
// the anchors and the size beyond the anchors' span. The node's local
// rotation and scale turn and scale it about the pivot; its local position is
// not used, the rect places it.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0, 0};
    glm::vec2 sizeDelta{100, 100};

    // This rect laid out inside the parent's layout.
    RectLayout ComputeLayout(const RectLayout& parent) const;
    // This rect laid out on the current screen, through its canvas.
    RectLayout Layout() const;
    // Width and height in canvas units.
    glm::vec2 Size() const { return Layout().Size(); }
    // Sets the size, keeping the anchors: sizeDelta takes what the anchors' span lacks.
    void SetSize(glm::vec2 size);
    // The rect's corners in screen pixels, bottom-left and top-right (unrotated rects).
    glm::vec2 ScreenMin() const;
    glm::vec2 ScreenMax() const;
    // The point inside this rect's local space (origin at the pivot) that a
    // screen point falls on, for a canvas drawn over the screen without a
    // camera; empty when the rect is degenerate.
    std::optional<glm::vec2> ScreenPointToLocalPoint(glm::vec2 screen) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;

    // The layout of any node on the current screen: a node without a rect takes its parent's.
    static RectLayout LayoutOf(const Node& node, glm::vec2 screen);
};

} // namespace platform
