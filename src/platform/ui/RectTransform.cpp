/*
 * Works out where a UI rect lies on the screen. LayoutOf climbs the parents until it meets a root
 * canvas or the top of the tree, then applies ComputeLayout on the way back down, so each rect is
 * placed in its parent's finished layout. Nothing is cached here, so a changed anchor or size
 * shows in the next query, and each query repeats the climb. Screen points go the other way,
 * through the inverse of the resulting matrix.
 */
#include "platform/ui/RectTransform.h"

#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

namespace platform {

namespace {

// Translation, then the node's rotation and scale, as a 2D affine matrix.
glm::mat3 LocalMatrix(glm::vec2 position, const Transform& transform) {
    glm::mat3 rotation = glm::mat3_cast(transform.LocalRotation());
    glm::vec3 scale = transform.LocalScale();
    glm::mat3 m(1.0f);
    // Scaling the rotation's columns applies the scale before the turn. Only their x and y are
    // kept, so a turn about the x or y axis shows as a narrower rect without perspective.
    m[0] = glm::vec3(glm::vec2(rotation[0]) * scale.x, 0);
    m[1] = glm::vec3(glm::vec2(rotation[1]) * scale.y, 0);
    m[2] = glm::vec3(position, 1);
    return m;
}

glm::vec2 ScreenSize() {
    // Without a current engine a fixed size stands in, so layouts can still be computed.
    return Engine::HasCurrent() ? glm::vec2(Engine::Current().ScreenSize()) : glm::vec2(1080, 1920);
}

} // namespace

RectLayout RectTransform::ComputeLayout(const RectLayout& parent) const {
    const glm::vec2 parentSize = parent.Size();
    const glm::vec2 lowAnchor = parent.min + anchorMin * parentSize;
    const glm::vec2 highAnchor = parent.min + anchorMax * parentSize;
    // Anchors 0 and 1 in a parent 400 wide with a sizeDelta of -40 give a width of 360; equal
    // anchors span nothing and leave sizeDelta as the size.
    const glm::vec2 size = highAnchor - lowAnchor + sizeDelta;
    // The pivot also picks the point of the anchors' span that the offset counts from.
    const glm::vec2 position = lowAnchor + (highAnchor - lowAnchor) * pivot + anchoredPosition;
    RectLayout out;
    // The pivot is the local origin: a width of 100 with pivot 0.25 runs from -25 to 75.
    out.min = -pivot * size;
    out.max = (glm::vec2(1) - pivot) * size;
    out.toScreen = parent.toScreen * LocalMatrix(position, GetNode().GetTransform());
    return out;
}

RectLayout RectTransform::LayoutOf(const Node& node, glm::vec2 screen) {
    // A root canvas ends the climb even when its node has a parent.
    if (const Canvas* canvas = node.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        return canvas->RootLayout(screen);
    // The topmost node takes the whole screen; a RectTransform on it is not applied.
    if (!node.Parent()) {
        RectLayout whole;
        whole.max = screen;
        return whole;
    }
    RectLayout parent = LayoutOf(*node.Parent(), screen);
    const RectTransform* rect = node.GetComponent<RectTransform>();
    return rect ? rect->ComputeLayout(parent) : parent;
}

RectLayout RectTransform::Layout() const {
    return LayoutOf(GetNode(), ScreenSize());
}

glm::vec2 RectTransform::ScreenMin() const {
    const RectLayout layout = Layout();
    return layout.ToScreen(layout.min);
}

glm::vec2 RectTransform::ScreenMax() const {
    const RectLayout layout = Layout();
    return layout.ToScreen(layout.max);
}

void RectTransform::SetSize(glm::vec2 size) {
    const glm::vec2 parentSize =
        GetNode().Parent() ? LayoutOf(*GetNode().Parent(), ScreenSize()).Size() : ScreenSize();
    // Solves ComputeLayout's size for sizeDelta: anchors 0 and 1 in a parent of 400 and a wanted
    // width of 300 give -100.
    sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

std::optional<glm::vec2> RectTransform::ScreenPointToLocalPoint(glm::vec2 screen) const {
    const glm::mat3 toScreen = Layout().toScreen;
    // A scale of zero here or in a parent flattens the matrix, which then has no inverse.
    if (std::abs(glm::determinant(toScreen)) < 1e-12f)
        return std::nullopt;
    return glm::vec2(glm::inverse(toScreen) * glm::vec3(screen, 1));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    auto local = ScreenPointToLocalPoint(screen);
    // Testing in local space makes the answer follow rotation and scale; a rect without an inverse
    // contains no point.
    return local && Layout().Contains(*local);
}

} // namespace platform

SR_REFLECT_NAMED(platform::RectTransform, "RectTransform") {
    using R = platform::RectTransform;
    t.Field("anchorMin", &R::anchorMin)
        .Field("anchorMax", &R::anchorMax)
        .Field("pivot", &R::pivot)
        .Field("anchoredPosition", &R::anchoredPosition)
        .Field("sizeDelta", &R::sizeDelta);
}
