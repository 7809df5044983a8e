/*
 * Drives a visitor over the UI tree in draw order. Canvases picks the enabled outermost canvases
 * and sorts them, and Visit recurses from a canvas's node, passing down the parent's layout and
 * the number of masks around it. Enter and Leave receive the same element, so a visitor can open a
 * mask before the children and close it after them.
 */
#include "platform/ui/CanvasWalker.h"

#include "platform/scene/Node.h"
#include "platform/scene/SceneTree.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform {

std::vector<Canvas*> CanvasWalker::Canvases(const SceneTree& tree) {
    std::vector<Canvas*> out;
    for (const auto& root : tree.Roots())
        for (Canvas* canvas : root->GetComponentsInChildren<Canvas>())
            if (canvas->Enabled() && canvas->IsRootCanvas())
                out.push_back(canvas);
    // The sort is stable so that canvases with equal sortingOrder keep their tree order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void CanvasWalker::Walk(Canvas& canvas, glm::vec2 screen, UiVisitor& visitor) {
    Visit(canvas.GetNode(), canvas.RootLayout(screen), 0, visitor);
}

void CanvasWalker::WalkAll(const SceneTree& tree, glm::vec2 screen, UiVisitor& visitor) {
    for (Canvas* canvas : Canvases(tree))
        Walk(*canvas, screen, visitor);
}

Graphic* CanvasWalker::FirstGraphic(const Node& node) {
    for (Graphic* g : node.GetComponents<Graphic>())
        if (g->Enabled())
            return g;
    return nullptr;
}

void CanvasWalker::Visit(Node& node, const RectLayout& layout, int maskDepth, UiVisitor& visitor) {
    const Mask* mask = node.GetComponent<Mask>();
    Graphic* maskGraphic = mask && mask->Enabled() ? FirstGraphic(node) : nullptr;
    // Without an enabled graphic a mask has no shape, so it is reported as null and does not raise
    // the depth.
    if (!maskGraphic)
        mask = nullptr;
    // The element refers to data that may last only for this call, so a visitor must copy what it
    // needs after Leave.
    const UiElement element{node, layout, maskDepth, maskGraphic, mask};
    visitor.Enter(element);
    // A mask counts for descendants alone: a masking node at depth 1 reports 1 and hands 2 to its
    // children.
    const int childDepth = mask ? maskDepth + 1 : maskDepth;
    for (const auto& child : node.Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed())
            continue;
        const RectTransform* rect = child->GetComponent<RectTransform>();
        Visit(*child, rect ? rect->ComputeLayout(layout) : layout, childDepth, visitor);
    }
    visitor.Leave(element);
}

} // namespace platform
