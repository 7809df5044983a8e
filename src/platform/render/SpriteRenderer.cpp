/*
 * Registers the sprite component's fields for reflection and tells built-in shapes from image
 * paths by looking the sprite string up in a fixed list.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/data/TypeBuilder.h"

#include <algorithm>

namespace platform {

const std::vector<std::string>& SpriteRenderer::ShapeNames() {
    static const std::vector<std::string> names = {"square", "circle", "star"};
    return names;
}

// The match is exact and case-sensitive; a string outside the list, such as "Circle", counts as an
// image path.
bool SpriteRenderer::IsShape() const {
    return std::find(ShapeNames().begin(), ShapeNames().end(), sprite) != ShapeNames().end();
}

} // namespace platform

SR_REFLECT_NAMED(platform::SpriteRenderer, "SpriteRenderer") {
    t.Field("sprite", &platform::SpriteRenderer::sprite)
        .Field("color", &platform::SpriteRenderer::color)
        .Field("size", &platform::SpriteRenderer::size);
}
