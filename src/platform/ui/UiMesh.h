#pragma once
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Material.h"
#include "platform/ui/RectLayout.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

namespace platform {

class Sprite;

// How the fragment shader shades a quad (UiVertex::shape.x).
enum class QuadKind { Texture = 0, Glyph = 1, RoundedRect = 2, Ellipse = 3, Star = 4 };

// One corner of a UI quad, in screen pixels.
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    // Position relative to the shape's centre, in the rect's local units.
    glm::vec2 local;
    glm::vec4 color;
    // Kind, then per kind: glyph weight; or half width, half height, corner radius.
    glm::vec4 shape;
    // Radial fill: 1 when on, amount, start angle (radians), +1 clockwise or -1.
    glm::vec4 fill;
};

// A quad before it goes to the screen: corners and shape centre in the rect's local units.
struct UiQuad {
    glm::vec2 min{0}, max{0};
    // Texture coordinates of the top-left and bottom-right corners.
    glm::vec2 uvMin{0, 0}, uvMax{1, 1};
    glm::vec2 center{0};
    glm::vec4 color{1};
    glm::vec4 shape{0};
    glm::vec4 fill{0};

    // Keeps the part of the quad on one side of a line across an axis, cutting its texture alike.
    void Clip(int axis, float limit, bool keepBelow);
};

// Quads sharing a texture and a material, drawn with one call.
struct UiBatch {
    // The texture sprite, or nullptr for the glyph atlas (glyphs and shapes).
    std::shared_ptr<const Sprite> texture;
    Material material;
    size_t firstQuad = 0;
    size_t quadCount = 0;
};

// The UI of a frame as vertices and batches, in draw order; consecutive quads
// with the same texture and material join one batch.
class UiMesh {
public:
    // The UI shader discards fragments fainter than this, stencil writes and all.
    static constexpr float kInvisibleAlpha = 0.004f;

    explicit UiMesh(GlyphAtlas& atlas) : atlas_(atlas) {}

    void Clear();
    // A quad too faint to show is left out: a clear panel over the whole screen would cost a screen of
    // blending and draw nothing.
    void AddQuad(const UiQuad& quad, const RectLayout& rect, const std::shared_ptr<const Sprite>& texture,
                 const Material& material);
    GlyphAtlas& Atlas() { return atlas_; }
    const std::vector<UiVertex>& Vertices() const { return vertices_; }
    const std::vector<UiBatch>& Batches() const { return batches_; }

private:
    GlyphAtlas& atlas_;
    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
};

} // namespace platform
