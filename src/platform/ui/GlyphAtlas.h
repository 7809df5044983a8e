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

// A glyph baked since the renderer last took the new ones: its place in the texture and its pixels.
struct AtlasPatch {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

// One single-channel texture of signed-distance glyphs, baked once at a fixed
// size and drawn crisply at any size. Filled on demand; the renderer sends each
// new glyph to the texture (TakePatches), which alone keeps the whole atlas.
class GlyphAtlas {
public:
    static constexpr int kSize = 1024;
    static constexpr float kBakeSize = 48;
    static constexpr int kPadding = 6;
    // Distance value at the glyph's outline (of 255).
    static constexpr int kOnEdge = 128;

    // The glyph, baked on first use; empty when the atlas is full or the glyph has no shape.
    const AtlasGlyph& Get(const FontGlyph& glyph);
    // The glyphs baked since the last call, for the texture; the atlas keeps no copy of them.
    std::vector<AtlasPatch> TakePatches() { return std::exchange(patches_, {}); }

private:
    AtlasGlyph Bake(const FontGlyph& glyph);
    bool Place(int width, int height, int& x, int& y);

    std::vector<AtlasPatch> patches_;
    std::map<std::pair<const Font*, int>, AtlasGlyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool reportedFull_ = false;
};

} // namespace platform
