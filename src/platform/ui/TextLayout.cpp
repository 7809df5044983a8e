/*
 * Turns a UTF-8 string into coloured glyph quads placed in a rect. Build runs the steps in a fixed
 * order: DecodeUtf8 yields characters, Style removes the tags it knows and gives each character
 * its colour, size and weight, Measure adds glyphs and advances, and BreakLines cuts the result
 * into lines. A last loop places each line by the alignment. Lines are index ranges into the one
 * character vector, so it must not change after it is broken up.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/FontLibrary.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace platform {

namespace {

// One character with the style its tags gave it.
struct StyledChar {
    char32_t codepoint;
    glm::vec4 color;
    float size;
    bool bold;
    // Measure fills in this glyph and the advance; the advance stays 0 for a newline or a
    // character no font has.
    FontGlyph glyph{};
    float advance = 0;
};

std::optional<glm::vec4> ParseColor(const std::string& value) {
    static const std::vector<std::pair<std::string, glm::vec4>> named{
        {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}}, {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},  {"blue", {0, 0, 1, 1}},  {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}};
    for (const auto& [name, c] : named)
        if (value == name)
            return c;
    // What is not a listed name must be # with six or eight hex digits.
    if (value.size() != 7 && value.size() != 9)
        return std::nullopt;
    if (value[0] != '#')
        return std::nullopt;
    glm::vec4 c{1};
    // Each pass reads two digits: length 7 gives three passes and leaves alpha at 1, length 9
    // gives four. "#FF8000" becomes 1, 0.502 and 0.
    for (size_t i = 0; i * 2 + 1 < value.size(); ++i) {
        unsigned byte = 0;
        auto [end, ec] = std::from_chars(value.data() + 1 + i * 2, value.data() + 3 + i * 2, byte, 16);
        // A pair such as "1G" parses only its first digit, so the end position has to be checked
        // too.
        if (ec != std::errc() || end != value.data() + 3 + i * 2)
            return std::nullopt;
        c[int(i)] = float(byte) / 255.0f;
    }
    return c;
}

// Applies one tag to the style stacks; false when it is not a tag we know.
bool ApplyTag(const std::u32string& tag, std::vector<glm::vec4>& colors, std::vector<float>& sizes,
              int& bold) {
    const std::string t(tag.begin(), tag.end());
    if (t == "b") {
        ++bold;
        return true;
    }
    // A closing tag with nothing open falls through to false and so stays visible as text.
    if (t == "/b" && bold > 0) {
        --bold;
        return true;
    }
    // The first entry is the label's own colour and is not popped, so Style can read the top of
    // the stack at any time; sizes work the same way.
    if (t == "/color" && colors.size() > 1) {
        colors.pop_back();
        return true;
    }
    if (t == "/size" && sizes.size() > 1) {
        sizes.pop_back();
        return true;
    }
    if (t.rfind("color=", 0) == 0) {
        auto c = ParseColor(t.substr(6));
        if (c)
            colors.push_back(*c);
        return c.has_value();
    }
    if (t.rfind("size=", 0) == 0) {
        float size = 0;
        auto [end, ec] = std::from_chars(t.data() + 5, t.data() + t.size(), size);
        // The whole value must be a number above 0, so "size=40px" and "size=0" do not count as
        // tags.
        const bool ok = ec == std::errc() && end == t.data() + t.size() && size > 0;
        if (ok)
            sizes.push_back(size);
        return ok;
    }
    return false;
}

std::vector<StyledChar> Style(const std::u32string& text, const TextStyle& style) {
    std::vector<StyledChar> out;
    // Colour, size and bold are tracked apart, so tags of different kinds may close in any order.
    std::vector<glm::vec4> colors{style.color};
    std::vector<float> sizes{style.fontSize};
    int bold = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (style.richText && text[i] == U'<') {
            size_t close = text.find(U'>', i);
            // An opening bracket without a closing one, or around an unknown tag, is kept as an
            // ordinary character.
            if (close != std::u32string::npos &&
                ApplyTag(text.substr(i + 1, close - i - 1), colors, sizes, bold)) {
                i = close;
                continue;
            }
        }
        // Tags tint within the text's own alpha.
        glm::vec4 c = colors.back();
        // The label's own colour already includes this alpha, so only tagged colours are
        // multiplied: 0.5 in a label at 0.5 gives 0.25.
        if (colors.size() > 1)
            c.a *= style.color.a;
        out.push_back({text[i], c, sizes.back(), bold > 0});
    }
    return out;
}

void Measure(std::vector<StyledChar>& chars) {
    for (size_t i = 0; i < chars.size(); ++i) {
        StyledChar& ch = chars[i];
        ch.glyph = FontLibrary::FindTextGlyph(ch.codepoint);
        if (!ch.glyph.font || ch.codepoint == U'\n')
            continue;
        const float scale = ch.glyph.font->ScaleForSize(ch.size);
        ch.advance = float(ch.glyph.font->Advance(ch.glyph.glyph)) * scale;
        // Kerning with the next character is folded into this advance, so later steps need only
        // add advances up. It applies only when both glyphs come from one font.
        if (i + 1 < chars.size() && chars[i + 1].codepoint != U'\n') {
            FontGlyph next = FontLibrary::FindTextGlyph(chars[i + 1].codepoint);
            if (next.font == ch.glyph.font)
                ch.advance += float(ch.glyph.font->Kerning(ch.glyph.glyph, next.glyph)) * scale;
        }
    }
}

struct Line {
    size_t begin, end; // [begin, end) of the characters, trailing spaces excluded
    float width;
};

float Width(const std::vector<StyledChar>& chars, size_t begin, size_t end) {
    float w = 0;
    for (size_t i = begin; i < end; ++i)
        w += chars[i].advance;
    return w;
}

// Breaks at spaces when a line grows past maxWidth; a word longer than a line breaks where it must.
std::vector<Line> BreakLines(const std::vector<StyledChar>& chars, float maxWidth) {
    std::vector<Line> lines;
    size_t begin = 0;
    // Equality is allowed so that an empty list, or the end of the text after a final newline,
    // still gives an empty line.
    while (begin <= chars.size()) {
        size_t end = begin, lastSpace = std::u32string::npos;
        float width = 0;
        while (end < chars.size() && chars[end].codepoint != U'\n') {
            // The 0.01 absorbs rounding when a line fits exactly. The line takes at least one
            // character, so the loop moves on even in a rect narrower than a glyph. A space does
            // not force a break, since trailing spaces are trimmed.
            if (width + chars[end].advance > maxWidth + 0.01f && end > begin && chars[end].codepoint != U' ')
                break;
            if (chars[end].codepoint == U' ')
                lastSpace = end;
            width += chars[end].advance;
            ++end;
        }
        size_t next = end;
        // A newline is consumed. A line that is too wide goes back to its last space: with room
        // for five equal characters, "aaa bbb" stops at index 5, ends at 3 and resumes at 4.
        // Without a space the word is cut where it stopped.
        if (end < chars.size() && chars[end].codepoint == U'\n')
            next = end + 1;
        else if (end < chars.size() && lastSpace != std::u32string::npos)
            end = lastSpace, next = lastSpace + 1;
        // Trailing spaces leave the width, so centred and right-aligned lines sit by their visible
        // text.
        size_t trimmed = end;
        while (trimmed > begin && chars[trimmed - 1].codepoint == U' ')
            --trimmed;
        lines.push_back({begin, trimmed, Width(chars, begin, trimmed)});
        // Ends the loop when the text has run out, unless its last character was a newline, which
        // still opens one more line.
        if (next >= chars.size() && !(end < chars.size() && chars[end].codepoint == U'\n'))
            break;
        begin = next;
    }
    return lines;
}

} // namespace

std::u32string TextLayout::DecodeUtf8(const std::string& text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many bytes follow; 4 marks a byte that cannot start a
        // character.
        const size_t extra = lead < 0x80         ? 0
                             : (lead >> 5) == 6  ? 1
                             : (lead >> 4) == 14 ? 2
                             : (lead >> 3) == 30 ? 3
                                                 : 4;
        // The length test keeps the reads below inside the string when a character is cut off at
        // its end.
        bool ok = extra < 4 && i + extra < text.size();
        // The mask keeps the lead's payload bits: 0xE2 with two bytes to follow gives 2, and 0x9C
        // and 0x94 then bring it to U+2714.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (size_t k = 1; ok && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            ok = (next >> 6) == 2;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : U'\uFFFD');
        // A bad sequence skips a single byte, so a whole character right after a broken one is
        // still read.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

std::vector<UiQuad> TextLayout::Build(const std::string& text, const TextStyle& style, const RectLayout& rect,
                                      GlyphAtlas& atlas) {
    std::vector<UiQuad> quads;
    const auto& fonts = FontLibrary::TextFonts();
    // Taking the first font further down relies on this test.
    if (fonts.empty() || text.empty())
        return quads;
    std::vector<StyledChar> chars = Style(DecodeUtf8(text), style);
    Measure(chars);
    const std::vector<Line> lines = BreakLines(chars, rect.Size().x);

    // Line metrics come from the first font at the label's base size, so size tags and glyphs from
    // other fonts do not change the line spacing.
    const Font& font = *fonts.front();
    const float scale = font.ScaleForSize(style.fontSize);
    const float ascent = float(font.Ascent()) * scale;
    const float lineHeight =
        float(font.Ascent() - font.Descent() + font.LineGap()) * scale * style.lineSpacing;
    const float height = lineHeight * float(lines.size());
    // Alignment 5, middle right, splits into row 1 and column 2.
    const int row = int(style.alignment) / 3, column = int(style.alignment) % 3;
    // The top edge of the whole block. Text taller than the rect runs out below it, above it or
    // both ways, depending on the row.
    const float top = row == 0   ? rect.max.y
                      : row == 1 ? rect.Center().y + height * 0.5f
                                 : rect.min.y + height;

    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float x = column == 0   ? rect.min.x
                  : column == 1 ? rect.Center().x - line.width * 0.5f
                                : rect.max.x - line.width;
        // The y axis points up, so the baseline lies one ascent below the line's top and later
        // lines get smaller values.
        const float baseline = top - ascent - lineHeight * float(l);
        for (size_t i = line.begin; i < line.end; ++i) {
            const StyledChar& ch = chars[i];
            const AtlasGlyph& g = atlas.Get(ch.glyph);
            // Spaces and empty glyphs get no quad but still move x on.
            if (!g.empty && ch.codepoint != U' ') {
                const float k = ch.size / GlyphAtlas::kBakeSize;
                UiQuad q;
                // The offset is the glyph box's top-left corner seen from the pen on the baseline,
                // so its bottom lies the box's height lower.
                q.min = {x + g.offset.x * k, baseline + (g.offset.y - g.size.y) * k};
                q.max = {x + (g.offset.x + g.size.x) * k, baseline + g.offset.y * k};
                q.uvMin = g.uvMin;
                q.uvMax = g.uvMax;
                q.color = ch.color;
                // Bold is a value in the quad's shape, not another font, so bold text keeps the
                // same advances and line breaks.
                q.shape = {float(QuadKind::Glyph), ch.bold ? 0.07f : 0.0f, 0, 0};
                quads.push_back(q);
            }
            x += ch.advance;
        }
    }
    return quads;
}

} // namespace platform
