/*
 * Keeps one set of fonts for the process and finds which of them has a character. TextFonts opens
 * the set on demand and builds two lookup orders over it; the text and icon lookups call it first
 * so that their order is ready. SetTextFontPath empties the set, and the next use rebuilds it.
 */
#include "platform/ui/FontLibrary.h"

#include "platform/core/Log.h"

namespace platform {

namespace {

// The lookup orders hold plain pointers, which stay valid because fonts or retired owns the font
// behind each one.
struct State {
    std::string textPath = FontLibrary::kDefaultTextFont;
    bool opened = false;
    std::vector<std::shared_ptr<const Font>> fonts;
    // Lookup orders: text fonts first, and the fallback font first for icons.
    std::vector<const Font*> textOrder, iconOrder;
    // Fonts replaced by a new setting stay open: glyph atlases know glyphs by their font's address.
    std::vector<std::shared_ptr<const Font>> retired;
};

State& GetState() {
    static State state;
    return state;
}

} // namespace

void FontLibrary::SetTextFontPath(const std::string& path) {
    State& s = GetState();
    s.textPath = path;
    s.opened = false;
    s.retired.insert(s.retired.end(), s.fonts.begin(), s.fonts.end());
    s.fonts.clear();
    s.textOrder.clear();
    s.iconOrder.clear();
}

const std::vector<std::shared_ptr<const Font>>& FontLibrary::TextFonts() {
    State& s = GetState();
    if (s.opened)
        return s.fonts;
    // Set before opening, so fonts that fail are not tried and logged again at each lookup;
    // SetTextFontPath allows a new attempt.
    s.opened = true;
    for (const std::string& path : {s.textPath, std::string(kFallbackFont)}) {
        std::string error;
        if (auto font = Font::Open(path, error))
            s.fonts.push_back(font);
        else
            Log::Warning(error);
    }
    if (s.fonts.empty())
        Log::Error("No UI font could be opened: texts and icons stay empty");
    for (const auto& f : s.fonts) {
        s.textOrder.push_back(f.get());
        // The fallback goes to the front and another font to the back, so text then fallback
        // becomes fallback then text.
        s.iconOrder.insert(f->Path() == kFallbackFont ? s.iconOrder.begin() : s.iconOrder.end(), f.get());
    }
    return s.fonts;
}

FontGlyph FontLibrary::Find(const std::vector<const Font*>& order, char32_t codepoint) {
    // Glyph 0 means the font lacks the character, which sends the search on to the next font.
    for (const Font* font : order)
        if (int glyph = font->GlyphIndex(codepoint))
            return {font, glyph};
    // With no fonts the result has a null font, for which the glyph atlas bakes nothing.
    return order.empty() ? FontGlyph{} : FontGlyph{order.front(), 0};
}

FontGlyph FontLibrary::FindTextGlyph(char32_t codepoint) {
    TextFonts();
    return Find(GetState().textOrder, codepoint);
}

FontGlyph FontLibrary::FindIconGlyph(char32_t codepoint) {
    TextFonts();
    return Find(GetState().iconOrder, codepoint);
}

} // namespace platform
