/*
 * Cuts quads in local units and gathers them as screen vertices, four to a quad, with batches that
 * index runs of them. Clip changes the quad itself, so it has to come before AddQuad, which copies
 * the corners out. AddQuad drops empty quads, so a quad clipped away entirely needs no check by
 * its caller.
 */
#include "platform/ui/UiMesh.h"

#include <algorithm>

namespace platform {

void UiQuad::Clip(int axis, float limit, bool keepBelow) {
    const float length = max[axis] - min[axis];
    if (length <= 0)
        return;
    // Texture v runs top-down while local y runs up.
    const bool flipped = axis == 1;
    float& uvLow = flipped ? uvMax[axis] : uvMin[axis];
    float& uvHigh = flipped ? uvMin[axis] : uvMax[axis];
    if (keepBelow) {
        const float cut = std::clamp(limit, min[axis], max[axis]);
        // Cutting a quad of 0 to 10 at 4 keeps u from 0 to 0.4 on x, but v from 0.6 to 1 on y.
        uvHigh = uvLow + (uvHigh - uvLow) * (cut - min[axis]) / length;
        max[axis] = cut;
    } else {
        const float cut = std::clamp(limit, min[axis], max[axis]);
        uvLow = uvLow + (uvHigh - uvLow) * (cut - min[axis]) / length;
        min[axis] = cut;
    }
}

void UiMesh::Clear() {
    vertices_.clear();
    batches_.clear();
}

void UiMesh::AddQuad(const UiQuad& quad, const RectLayout& rect, const std::shared_ptr<const Sprite>& texture,
                     const Material& material) {
    if (quad.max.x <= quad.min.x || quad.max.y <= quad.min.y || quad.color.a < kInvisibleAlpha)
        return;
    const glm::vec2 corners[4] = {quad.min, {quad.max.x, quad.min.y}, quad.max, {quad.min.x, quad.max.y}};
    const glm::vec2 uvs[4] = {
        {quad.uvMin.x, quad.uvMax.y}, quad.uvMax, {quad.uvMax.x, quad.uvMin.y}, quad.uvMin};
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(
            {rect.ToScreen(corners[i]), uvs[i], corners[i] - quad.center, quad.color, quad.shape, quad.fill});
    // Only the last batch is compared: joining an earlier one would change the draw order.
    if (batches_.empty() || batches_.back().texture != texture || !(batches_.back().material == material))
        batches_.push_back({texture, material, vertices_.size() / 4 - 1, 0});
    ++batches_.back().quadCount;
}

} // namespace platform
