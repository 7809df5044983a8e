#pragma once
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>

namespace platform {

// Lays out the node's active children in rows of a fixed column count, left
// to right and top to bottom from the top of its rect, centred across it:
// each child gets the cell's size. Children that are destroyed or inactive
// take no cell. Runs after the frame's updates, and whenever asked.
class GridLayout : public Component {
public:
    static constexpr int kMaxColumns = 64;

    glm::vec2 cellSize{200, 200};
    glm::vec2 spacing{0, 0};
    int columns = 1;

    void LateUpdate() override;
    // Places the children now (so that children made this frame show in place in this frame's picture).
    void Arrange();
};

} // namespace platform
