#include "platform/ui/Text.h"

#include "UiFixture.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A white text in a 800x300 rect centred on a 270x480 screen: pixels (35, 202) to (235, 277).
std::string Scene(const std::string& text, const std::string& alignment = "MiddleCenter") {
    return R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "label", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [800, 300]}},
        {"type": "Text", "fields": {"text": ")" +
           text + R"(", "fontSize": 100, "alignment": ")" + alignment + R"("}}]}]}])";
}

// Lit pixels (any channel above 100) inside and outside a screen box (origin bottom-left).
std::pair<size_t, size_t> InkInsideOutside(const PixelImage& image, glm::ivec2 lo, glm::ivec2 hi) {
    size_t inside = 0, outside = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            glm::u8vec4 p = image.At(x, y);
            if (std::max({p.r, p.g, p.b}) <= 100)
                continue;
            const int sy = image.Height() - 1 - y;
            (x >= lo.x && x < hi.x && sy >= lo.y && sy < hi.y ? inside : outside)++;
        }
    return {inside, outside};
}

// The mean x of the lit pixels.
double InkCentreX(const PixelImage& image) {
    double sum = 0, n = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.At(x, y).r > 100)
                sum += x, ++n;
    return n ? sum / n : -1;
}

class TextTest : public testing_support::UiFixture {};

// Text draws glyphs inside its rect and nowhere else.
TEST_F(TextTest, DrawsGlyphsWhereItsRectIs) {
    StartUi(Scene("Level 12"));
    auto [inside, outside] = InkInsideOutside(Render(), {35, 202}, {235, 277});
    EXPECT_GT(inside, 400u);
    EXPECT_EQ(outside, 0u);
    Get<Text>("Canvas/label").text = "";
    EXPECT_EQ(InkInsideOutside(Render(), {0, 0}, {0, 0}).second, 0u);
}

// Glyphs first met after the first draw reach the texture: the label looks as it does when drawn first.
TEST_F(TextTest, GlyphsMetLaterDrawAsThoughMetFirst) {
    StartUi(Scene("1"));
    Render();
    Get<Text>("Canvas/label").text = "WAVE";
    const PixelImage later = Render();
    StartUi(Scene("WAVE"));
    const PixelImage first = Render();
    size_t lit = 0, differing = 0;
    for (int y = 0; y < first.Height(); ++y)
        for (int x = 0; x < first.Width(); ++x) {
            lit += first.At(x, y).r > 100;
            differing += std::abs(int(first.At(x, y).r) - int(later.At(x, y).r)) > 8;
        }
    EXPECT_GT(lit, 300u);
    EXPECT_EQ(differing, 0u);
}

// An outline draws a dark rim around the glyphs, beyond the plain text's ink, and leaves the glyphs white.
TEST_F(TextTest, AnOutlineRimsTheGlyphs) {
    StartUi(Scene("TAP"));
    auto& label = Get<Text>("Canvas/label");
    label.color = {0.9f, 0.9f, 0.9f, 1};
    PixelImage plain = Render();
    label.outlineWidth = 8;
    label.outlineColor = {1, 0, 0, 1}; // red, to tell the rim from the glyphs
    PixelImage outlined = Render();
    size_t rim = 0, white = 0, whiteBefore = 0;
    for (int y = 0; y < plain.Height(); ++y)
        for (int x = 0; x < plain.Width(); ++x) {
            glm::u8vec4 p = outlined.At(x, y);
            rim += p.r > 150 && p.g < 80 && plain.At(x, y).r < 100;
            white += p.r > 200 && p.g > 200;
            whiteBefore += plain.At(x, y).g > 200;
        }
    EXPECT_GT(rim, 100u);
    EXPECT_NEAR(double(white), double(whiteBefore), whiteBefore * 0.1);
}

// Alignment moves the ink to the rect's left or right edge; long text wraps into more lines.
TEST_F(TextTest, AlignsAndWraps) {
    StartUi(Scene("GET", "MiddleLeft"));
    const double left = InkCentreX(Render());
    Get<Text>("Canvas/label").alignment = TextAnchor::MiddleRight;
    const double right = InkCentreX(Render());
    EXPECT_LT(left, 90);
    EXPECT_GT(right, 180);

    GlyphAtlas atlas;
    RectLayout rect;
    rect.min = {-400, -150};
    rect.max = {400, 150};
    TextStyle style;
    style.fontSize = 100;
    auto oneLine = TextLayout::Build("OPEN NOW", style, rect, atlas);
    auto wrapped = TextLayout::Build("OPEN NOW OPEN NOW OPEN NOW", style, rect, atlas);
    ASSERT_FALSE(oneLine.empty());
    float lowest = 1e9f, highest = -1e9f;
    for (const UiQuad& q : wrapped) {
        lowest = std::min(lowest, q.min.y);
        highest = std::max(highest, q.max.y);
        EXPECT_LE(q.max.x, 400 + 10);
        EXPECT_GE(q.min.x, -400 - 10);
    }
    EXPECT_GT(highest - lowest, 200); // more than one line of 100-unit glyphs
    EXPECT_EQ(wrapped.size(), oneLine.size() * 3);
}

// Rich text tags colour and embolden their runs; unknown tags and bad UTF-8 stay visible text.
TEST_F(TextTest, RichTextTags) {
    StartUi(Scene("<color=#FF0000>RED</color> <b>B</b>"));
    PixelImage image = Render();
    EXPECT_GT(Count(image, {255, 0, 0, 255}, 60), 100u);
    EXPECT_GT(Count(image, {255, 255, 255, 255}, 60), 100u);

    GlyphAtlas atlas;
    RectLayout rect;
    rect.min = {-2000, -100};
    rect.max = {2000, 100};
    TextStyle style;
    auto count = [&](const std::string& s) { return TextLayout::Build(s, style, rect, atlas).size(); };
    EXPECT_EQ(count("<b>ab</b>"), 2u);
    EXPECT_EQ(count("<size=80>ab</size>"), 2u);
    EXPECT_EQ(count("<i>ab</i>"), 9u);                        // not a tag we know: drawn as it stands
    EXPECT_EQ(count("<color=#12>ab</color>"), 2u + 11u + 8u); // a bad colour leaves both tags as text
    EXPECT_EQ(count("a</b>"), 5u);                            // a close without an open is text
    style.richText = false;
    EXPECT_EQ(count("<b>ab</b>"), 9u);
    EXPECT_EQ(TextLayout::DecodeUtf8("a\xE2\x98\x85\xFF"), std::u32string(U"a\u2605\uFFFD"));
    EXPECT_EQ(TextLayout::DecodeUtf8("\xE2\x98"), std::u32string(U"\uFFFD\uFFFD"));
}

// A font path that cannot be opened falls back to DejaVu Sans Bold; the glyphs still draw.
TEST_F(TextTest, MissingFontFallsBack) {
    FontLibrary::SetTextFontPath((content_.Root() / "no-such-font.ttf").string());
    StartUi(Scene("Level 12"));
    ASSERT_EQ(FontLibrary::TextFonts().size(), 1u);
    EXPECT_EQ(FontLibrary::TextFonts().front()->Path(), FontLibrary::kFallbackFont);
    const size_t fallbackInk = InkInsideOutside(Render(), {35, 202}, {235, 277}).first;
    FontLibrary::SetTextFontPath(FontLibrary::kDefaultTextFont);
    ASSERT_EQ(FontLibrary::TextFonts().size(), 2u);
    EXPECT_EQ(FontLibrary::TextFonts().front()->Path(), FontLibrary::kDefaultTextFont);
    EXPECT_GT(fallbackInk, 400u);
}

} // namespace
