/*
 * Loads a font file into memory and answers glyph and metric queries through stb_truetype. Open
 * hands out a font only after parsing has succeeded, so the queries do not check for it. Advances
 * and kerning are in font units, to be multiplied by ScaleForSize for pixels.
 */
#include "platform/ui/Font.h"

#include <fstream>
#include <iterator>

namespace platform {

std::shared_ptr<const Font> Font::Open(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the font \"" + path + "\"";
        return nullptr;
    }
    auto font = std::make_shared<Font>();
    font->path_ = path;
    // stb_truetype keeps a pointer to these bytes and does not copy them, so data_ must not change
    // or move while info_ is in use.
    font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file gets -1, the library's own answer for no font, so both cases share one error
    // path.
    int offset = font->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info_, font->data_.data(), offset)) {
        error = "\"" + path + "\" is not a TrueType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&font->info_, &font->ascent_, &font->descent_, &font->lineGap_);
    return font;
}

int Font::GlyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&info_, int(codepoint));
}

float Font::ScaleForSize(float size) const {
    return stbtt_ScaleForMappingEmToPixels(&info_, size);
}

int Font::Advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_, glyph, &advance, &bearing);
    return advance;
}

int Font::Kerning(int glyph1, int glyph2) const {
    return stbtt_GetGlyphKernAdvance(&info_, glyph1, glyph2);
}

} // namespace platform
