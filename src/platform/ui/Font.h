#pragma once
#include <memory>
#include <stb_truetype.h>
#include <string>
#include <vector>

namespace platform {

// A TrueType font file in memory, with its metrics; immutable once opened.
class Font {
public:
    // Opens a font file; nullptr (with the reason in error) when it cannot.
    static std::shared_ptr<const Font> Open(const std::string& path, std::string& error);

    const std::string& Path() const { return path_; }
    // The glyph of a code point, 0 when the font has none.
    int GlyphIndex(char32_t codepoint) const;
    // Scale from font units to pixels for a font size (pixels per em).
    float ScaleForSize(float size) const;
    // Metrics in font units.
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    int LineGap() const { return lineGap_; }
    int Advance(int glyph) const;
    int Kerning(int glyph1, int glyph2) const;
    const stbtt_fontinfo& Info() const { return info_; }

private:
    std::string path_;
    std::vector<unsigned char> data_;
    stbtt_fontinfo info_{};
    int ascent_ = 0;
    int descent_ = 0;
    int lineGap_ = 0;
};

} // namespace platform
