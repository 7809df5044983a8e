/*
 * Places a node's active children in grid cells by writing straight into their rect fields.
 * Arrange walks the children in order with a counter that advances only for those it places, and
 * the counter gives column and row. LateUpdate repeats this, so anchors, pivot, size or position
 * set by hand on a placed child are overwritten. CheckGrid is registered with the fields and names
 * the one that breaks its limits.
 */
#include "platform/ui/GridLayout.h"

#include "platform/data/TypeBuilder.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

std::optional<platform::FieldProblem> CheckGrid(const platform::GridLayout& grid) {
    using platform::GridLayout;
    if (grid.columns < 1 || grid.columns > GridLayout::kMaxColumns)
        return platform::FieldProblem{"columns", "expected 1 to " + std::to_string(GridLayout::kMaxColumns)};
    if (grid.cellSize.x < 0 || grid.cellSize.y < 0)
        return platform::FieldProblem{"cellSize", "expected sizes not below 0"};
    return std::nullopt;
}

} // namespace

SR_REFLECT_NAMED(platform::GridLayout, "GridLayout") {
    using platform::GridLayout;
    t.Field("cellSize", &GridLayout::cellSize)
        .Field("spacing", &GridLayout::spacing)
        .Field("columns", &GridLayout::columns)
        .Check(&CheckGrid);
}

namespace platform {

void GridLayout::LateUpdate() {
    Arrange();
}

void GridLayout::Arrange() {
    const glm::vec2 step = cellSize + spacing;
    // Keeps the modulo and division below away from zero when columns is 0 or negative.
    const int perRow = std::max(columns, 1);
    int index = 0;
    for (const auto& child : GetNode().Children()) {
        RectTransform* rect = child->GetComponent<RectTransform>();
        // A destroyed child has no live rect.
        if (!rect || !child->ActiveSelf())
            continue;
        const int column = index % perRow;
        const int row = index / perRow;
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = cellSize;
        // With 3 columns and a step of 100 the columns land at x -100, 0 and 100. The y is
        // negative because the anchor is the top edge, and half a cell is added for the centred
        // pivot.
        rect->anchoredPosition = {(float(column) - float(perRow - 1) * 0.5f) * step.x,
                                  -(float(row) * step.y + cellSize.y * 0.5f)};
        ++index;
    }
}

} // namespace platform
