#pragma once
#include "platform/ui/Font.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// A font and the glyph of one code point in it.
struct FontGlyph {
    const Font* font = nullptr;
    int glyph = 0;
};

// The process's UI fonts: the text font (a setting, Comfortaa Bold by
// default) with DejaVu Sans Bold behind it for glyphs it lacks, and the icon
// font for symbol sprites. Fonts open on first use and stay open.
class FontLibrary {
public:
    static constexpr const char* kDefaultTextFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    static constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Changes the text font (a font file's path); takes effect for text laid out afterwards.
    static void SetTextFontPath(const std::string& path);
    // Text fonts in the order glyphs are looked up; empty when none opens.
    static const std::vector<std::shared_ptr<const Font>>& TextFonts();
    // The first text font that has the code point, else the first font's missing glyph.
    static FontGlyph FindTextGlyph(char32_t codepoint);
    // The glyph of a symbol sprite, from the fallback font first.
    static FontGlyph FindIconGlyph(char32_t codepoint);

private:
    static FontGlyph Find(const std::vector<const Font*>& order, char32_t codepoint);
};

} // namespace platform
