/*
 * Bakes glyphs into signed-distance bitmaps and finds each a place in one square texture. Get
 * stores whatever Bake returns, empty results included, so a glyph that failed is not tried again.
 * Bake queues the pixels as a patch for the renderer, while the cache keeps just coordinates and
 * sizes.
 */
#include "platform/ui/GlyphAtlas.h"

#include "platform/core/Log.h"

namespace platform {

const AtlasGlyph& GlyphAtlas::Get(const FontGlyph& glyph) {
    auto key = std::make_pair(glyph.font, glyph.glyph);
    if (auto it = glyphs_.find(key); it != glyphs_.end())
        return it->second;
    return glyphs_[key] = Bake(glyph);
}

AtlasGlyph GlyphAtlas::Bake(const FontGlyph& glyph) {
    AtlasGlyph out;
    if (!glyph.font)
        return out;
    const float scale = glyph.font->ScaleForSize(kBakeSize);
    int width = 0, height = 0, xoff = 0, yoff = 0;
    // The distance step is 128 / 6, about 21.3 per pixel, so values fall from 128 at the outline
    // to 0 where the padding ends.
    unsigned char* sdf = stbtt_GetGlyphSDF(&glyph.font->Info(), scale, glyph.glyph, kPadding, kOnEdge,
                                           float(kOnEdge) / kPadding, &width, &height, &xoff, &yoff);
    if (!sdf)
        return out;
    int x = 0, y = 0;
    if (Place(width, height, x, y)) {
        patches_.push_back({x, y, width, height, std::vector<uint8_t>(sdf, sdf + size_t(width) * height)});
        out.uvMin = glm::vec2(x, y) / float(kSize);
        out.uvMax = glm::vec2(x + width, y + height) / float(kSize);
        // stb_truetype counts yoff downwards, so its sign is turned for y up.
        out.offset = glm::vec2(xoff, -yoff);
        out.size = glm::vec2(width, height);
        out.empty = false;
    } else if (!reportedFull_) {
        reportedFull_ = true;
        Log::Warning("The UI glyph atlas is full: further new glyphs stay empty");
    }
    stbtt_FreeSDF(sdf, nullptr);
    return out;
}

// Shelf packing: glyphs go left to right in rows as tall as their tallest glyph.
bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    if (width > kSize || height > kSize)
        return false;
    if (shelfX_ + width > kSize) {
        // A new row starts below the tallest glyph of the last one. The one-pixel gaps here and
        // between glyphs help keep filtering from blending neighbours.
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height > kSize)
        return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + 1;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

} // namespace platform
