#pragma once
#include "platform/ui/RectLayout.h"

#include <glm/vec2.hpp>
#include <vector>

namespace platform {

class Canvas;
class Graphic;
class Mask;
class Node;
class SceneTree;

// One active node of a canvas as the walk meets it.
struct UiElement {
    Node& node;
    const RectLayout& layout;
    // How many masks enclose the node (its own excluded).
    int maskDepth;
    // The node's working mask (enabled, with a graphic to give its shape), or nullptr.
    Graphic* maskGraphic;
    const Mask* mask;
};

// Told of each element in draw order; Leave comes after the element's children.
class UiVisitor {
public:
    virtual ~UiVisitor() = default;
    virtual void Enter(const UiElement& element) = 0;
    virtual void Leave(const UiElement& /*element*/) {}
};

// Walks the active nodes of canvases in draw order (parents before children,
// children in order), laying out each rect on the way.
class CanvasWalker {
public:
    // The active root canvases of the tree, in the order they draw.
    static std::vector<Canvas*> Canvases(const SceneTree& tree);
    static void Walk(Canvas& canvas, glm::vec2 screen, UiVisitor& visitor);
    // Every canvas of the tree, in draw order.
    static void WalkAll(const SceneTree& tree, glm::vec2 screen, UiVisitor& visitor);
    // The first enabled graphic of a node, or nullptr.
    static Graphic* FirstGraphic(const Node& node);

private:
    static void Visit(Node& node, const RectLayout& layout, int maskDepth, UiVisitor& visitor);
};

} // namespace platform
