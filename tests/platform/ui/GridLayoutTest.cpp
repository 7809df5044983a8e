/*
 * Arranges a three-column grid once by hand and compares each placed rect with a worked position.
 * Seven cells are created, then one is deactivated and one destroyed, so five remain to fill the
 * slots in child order.
 */
#include "platform/ui/GridLayout.h"

#include "platform/engine/World.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

class GridLayoutTest : public testing_support::SceneFixture {};

// Cells run left to right from the top, centred across; inactive and destroyed children take none, and
// children without a rect are left alone.
TEST_F(GridLayoutTest, ChildrenFillRowsFromTheTop) {
    StartEngine();
    Node* grid = World::CreateNode("grid");
    grid->AddComponent<RectTransform>();
    GridLayout* layout = grid->AddComponent<GridLayout>();
    layout->columns = 3;
    layout->cellSize = {100, 50};
    layout->spacing = {10, 20};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) {
        Node* child = World::CreateNode("cell");
        child->SetParent(grid, false);
        cells.push_back(child->AddComponent<RectTransform>());
    }
    Node* plain = World::CreateNode("plain");
    plain->SetParent(grid, false);
    cells[1]->GetNode().SetActive(false);
    // Arrange follows with no frame in between, so a destroyed child has to lose its slot at once.
    World::Destroy(cells[2]->GetNode());
    layout->Arrange();
    // A row is 3 * 100 + 2 * 10 = 320 wide, so the first centre is at -160 + 50 = -110 and the
    // next 110 further on. Rows are 50 + 20 = 70 apart, from -25 to -95. The short second row
    // still starts at the left.
    const std::vector<glm::vec2> expected = {{-110, -25}, {0, -25}, {110, -25}, {-110, -95}, {0, -95}};
    const std::vector<RectTransform*> placed = {cells[0], cells[3], cells[4], cells[5], cells[6]};
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placed[i]->anchoredPosition, expected[i]);
        EXPECT_EQ(placed[i]->sizeDelta, glm::vec2(100, 50));
        EXPECT_EQ(placed[i]->anchorMin, glm::vec2(0.5f, 1));
    }
    EXPECT_EQ(cells[1]->anchoredPosition, glm::vec2(0, 0));
}

} // namespace
