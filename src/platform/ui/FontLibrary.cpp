#include "platform/ui/FontLibrary.h"

#include "platform/core/Log.h"

namespace platform {

namespace {

struct State {
    std::string textPath = FontLibrary::kDefaultTextFont;
    bool opened = false;
    std::vector<std::shared_ptr<const Font>> fonts;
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
    s.fonts.clear();
}

const std::vector<std::shared_ptr<const Font>>& FontLibrary::TextFonts() {
    State& s = GetState();
    if (s.opened)
        return s.fonts;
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
    return s.fonts;
}

FontGlyph FontLibrary::Find(const std::vector<const Font*>& order, char32_t codepoint) {
    for (const Font* font : order)
        if (int glyph = font->GlyphIndex(codepoint))
            return {font, glyph};
    return order.empty() ? FontGlyph{} : FontGlyph{order.front(), 0};
}

FontGlyph FontLibrary::FindTextGlyph(char32_t codepoint) {
    std::vector<const Font*> order;
    for (const auto& f : TextFonts())
        order.push_back(f.get());
    return Find(order, codepoint);
}

FontGlyph FontLibrary::FindIconGlyph(char32_t codepoint) {
    std::vector<const Font*> order;
    for (const auto& f : TextFonts())
        order.insert(f->Path() == kFallbackFont ? order.begin() : order.end(), f.get());
    return Find(order, codepoint);
}

} // namespace platform
