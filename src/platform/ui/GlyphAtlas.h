#pragma once
#include "platform/ui/FontLibrary.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <utility>
#include <vector>

namespace platform {

// Where a glyph sits in the atlas and how it lies against its pen position.
struct AtlasGlyph {
    glm::vec2 uvMin{0}, uvMax{0};
    // Top-left corner and size of the bitmap, in baked pixels, y up from the baseline.
    glm::vec2 offset{0}, size{0};
    bool empty = true;
};

// One single-channel texture of signed-distance glyphs, baked once at a fixed
// size and drawn crisply at any size. Filled on demand; the renderer uploads
// it when Dirty().
class GlyphAtlas {
public:
    static constexpr int kSize = 1024;
    static constexpr float kBakeSize = 48;
    static constexpr int kPadding = 6;
    // Distance value at the glyph's outline (of 255).
    static constexpr int kOnEdge = 128;

    GlyphAtlas();

    // The glyph, baked on first use; empty when the atlas is full or the glyph has no shape.
    const AtlasGlyph& Get(const FontGlyph& glyph);
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    bool Dirty() const { return dirty_; }
    void ClearDirty() { dirty_ = false; }

private:
    AtlasGlyph Bake(const FontGlyph& glyph);
    bool Place(int width, int height, int& x, int& y);

    std::vector<uint8_t> pixels_;
    std::map<std::pair<const Font*, int>, AtlasGlyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool dirty_ = true;
    bool reportedFull_ = false;
};

} // namespace platform
