/*
 * Lays text into boxes, compares font atlases and decodes UTF-8, all without opening a window. The
 * layout tests share one baked font and reduce the placed glyphs to the rectangle their letters
 * cover, which is then held against the box asked for. The atlas tests set the compiled-in tables
 * beside a fresh bake of the font files, so they need the directory that FUNPARK_FONT_DIR names.
 * Fitting and decoding are driven by tables of cases, where a new case is one more row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "desktop/render/FontAtlas.h"
#include "desktop/render/TextLayout.h"
#include "platform/ui/Text.h"

using platform::FontAtlas;
using platform::TextAlign;
using platform::TextBlock;
using platform::TextLayout;

namespace {

// Built on the first call and kept for the whole run, so glyph references taken in separate calls
// point into the same atlas and can be compared by address.
const FontAtlas& font() {
    static const FontAtlas atlas(FontAtlas::Baked::Bold);
    return atlas;
}

// Starts inside out, so that the first glyph sets all four sides; a block without glyphs leaves it
// that way.
struct Extent {
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
};

// A glyph's box includes padding around the letter, which is taken off each side at the block's
// scale. At scale 0.5, a glyph at x 10 with x0 4 and a padding of 2 would have its left side at 10
// + 2 + 1 = 13.
Extent extent_of(const TextBlock& b) {
    Extent e;
    for (const auto& g : b.glyphs) {
        e.left = std::min(e.left, g.x + g.glyph->x0 * b.scale + FontAtlas::kPadding * b.scale);
        e.right = std::max(e.right, g.x + g.glyph->x1 * b.scale - FontAtlas::kPadding * b.scale);
        e.top = std::min(e.top, g.y + g.glyph->y0 * b.scale + FontAtlas::kPadding * b.scale);
        e.bottom = std::max(e.bottom, g.y + g.glyph->y1 * b.scale - FontAtlas::kPadding * b.scale);
    }
    return e;
}

// The middle of the 600 by 200 box is (300, 100). The letters' own shapes, such as the tail of the
// y, shift the measured centre a little, hence the tolerances.
TEST(TextLayout, AShortLabelKeepsItsSizeAndSitsInTheMiddle) {
    const TextBlock b = TextLayout::layout(font(), "Play", 600, 200, 80, TextAlign::Center);
    EXPECT_FLOAT_EQ(b.size, 80.0f);
    EXPECT_EQ(b.lines, 1);
    ASSERT_EQ(b.glyphs.size(), 4u);
    const Extent e = extent_of(b);
    EXPECT_NEAR((e.left + e.right) * 0.5f, 300.0f, 6.0f);
    EXPECT_NEAR((e.top + e.bottom) * 0.5f, 100.0f, 12.0f);
}

// The name becomes part of the test's name, so it must be unique and hold just letters, digits and
// underscores. The line count is a lower bound, while a case that does not shrink must keep its
// size exactly.
struct FitCase {
    const char* name;
    std::string text;
    float w, h, size;
    int min_lines;
    bool shrinks;
};

class TextFits : public testing::TestWithParam<FitCase> {};

// Whatever the text, its glyphs stay inside the box: long texts wrap, and
// texts that still do not fit shrink.
TEST_P(TextFits, StaysInsideItsBox) {
    const FitCase& c = GetParam();
    const TextBlock b = TextLayout::layout(font(), c.text, c.w, c.h, c.size, TextAlign::Center);
    EXPECT_GE(b.lines, c.min_lines);
    if (c.shrinks) {
        EXPECT_LT(b.size, c.size);
    } else {
        EXPECT_FLOAT_EQ(b.size, c.size);
    }
    const Extent e = extent_of(b);
    EXPECT_GE(e.left, -1.0f);
    EXPECT_LE(e.right, c.w + 1.0f);
    EXPECT_GE(e.top, -1.0f);
    EXPECT_LE(e.bottom, c.h + 1.0f);
}

// "Time\nUp" would fit on one line, so its second line can come from nothing but the newline. The
// long word has no space to wrap at, and seven words at size 60 do not fit in a height of 120, so
// both must shrink.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFits,
    testing::Values(FitCase{"wraps", "Choose the character you like best", 500, 400, 48, 2, false},
                    FitCase{"newline", "Time\nUp", 600, 300, 60, 2, false},
                    FitCase{"shrinks_a_long_word", "Supercalifragilistic", 300, 100, 80, 1, true},
                    FitCase{"shrinks_too_many_lines", "one two three four five six seven", 300, 120, 60, 1, true}),
    [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

// "Hi" is far narrower than the 800 wide box, so a layout that ignored the alignment would miss at
// least one of the two edges by much more than 6.
TEST(TextLayout, LeftAndRightAlignmentPutLinesAgainstTheirEdge) {
    const TextBlock left = TextLayout::layout(font(), "Hi", 800, 100, 40, TextAlign::Left);
    const TextBlock right = TextLayout::layout(font(), "Hi", 800, 100, 40, TextAlign::Right);
    EXPECT_NEAR(extent_of(left).left, 0.0f, 6.0f);
    EXPECT_NEAR(extent_of(right).right, 800.0f, 6.0f);
}

// Comparing addresses shows that the lookup gives the question mark's own entry, not merely an
// equal one. The é shows that the baked set reaches past ASCII.
TEST(FontAtlas, UnknownCharactersFallBackToTheQuestionMark) {
    EXPECT_FALSE(font().has_glyph(U'\u4E2D'));
    EXPECT_EQ(&font().glyph(U'\u4E2D'), &font().glyph(U'?'));
    EXPECT_TRUE(font().has_glyph(U'é'));
}

// The atlases compiled into the game are what the font files give now: the
// build step ran the game's own atlas code on the fonts found at build time.
TEST(FontAtlas, TheBakedFontsAreTheFontFilesAtlases) {
    // A font added to the baked ones is compared with its file once it has a row here.
    const struct {
        FontAtlas::Baked which;
        const char* file;
    } fonts[] = {{FontAtlas::Baked::Bold, "DejaVuSans-Bold.ttf"}, {FontAtlas::Baked::Regular, "DejaVuSans.ttf"}};
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.file);
        const platform::FontAtlasData fresh = platform::bake_font_atlas(std::string(FUNPARK_FONT_DIR) + "/" + f.file);
        const platform::BakedFontAtlas& baked = FontAtlas::baked(f.which);
        EXPECT_EQ(baked.ascent, fresh.ascent);
        EXPECT_EQ(baked.descent, fresh.descent);
        EXPECT_EQ(baked.line_gap, fresh.line_gap);
        ASSERT_EQ(baked.width, fresh.width);
        ASSERT_EQ(baked.height, fresh.height);
        // The counts are asserted, not just expected, because the loop below indexes the fresh
        // glyphs by the baked count.
        ASSERT_EQ(baked.glyph_count, fresh.glyphs.size());
        for (std::size_t i = 0; i < baked.glyph_count; ++i) {
            const platform::Glyph& a = baked.glyphs[i];
            const platform::Glyph& b = fresh.glyphs[i].second;
            ASSERT_EQ(baked.codepoints[i], fresh.glyphs[i].first);
            // Laid out flat so that one loop compares them without tolerance and a failure names
            // the value by its index: value 5 is u0.
            const float fa[] = {a.advance, a.x0, a.y0, a.x1, a.y1, a.u0, a.v0, a.u1, a.v1};
            const float fb[] = {b.advance, b.x0, b.y0, b.x1, b.y1, b.u0, b.v0, b.u1, b.v1};
            for (int k = 0; k < 9; ++k) ASSERT_EQ(fa[k], fb[k]) << "glyph " << i << " value " << k;
        }
        ASSERT_EQ(baked.kerning_count, fresh.kerning.size());
        for (std::size_t i = 0; i < baked.kerning_count; ++i) {
            ASSERT_EQ(baked.kerning[i].first, fresh.kerning[i].first);
            ASSERT_EQ(baked.kerning[i].second, fresh.kerning[i].second);
            ASSERT_EQ(baked.kerning[i].advance, fresh.kerning[i].advance);
        }
        // The size must match first: the comparison below reads as many baked bytes as there are
        // fresh pixels, with no end of its own for the baked side.
        ASSERT_EQ(fresh.pixels.size(), static_cast<std::size_t>(baked.width * baked.height));
        EXPECT_TRUE(std::equal(fresh.pixels.begin(), fresh.pixels.end(),
                               reinterpret_cast<const unsigned char*>(baked.pixels)));
    }
    // Kerning reads the same through either: "AV" draws closer than "AH".
    const FontAtlas file(std::string(FUNPARK_FONT_DIR) + "/DejaVuSans-Bold.ttf");
    EXPECT_LT(font().kerning(U'A', U'V'), 0.0f);
    EXPECT_EQ(font().kerning(U'A', U'V'), file.kerning(U'A', U'V'));
    EXPECT_EQ(font().kerning(U'A', U'H'), 0.0f);
}

// An exception of another type is not caught here and fails the test too.
TEST(FontAtlas, AMissingFontFileIsNamedInTheError) {
    try {
        FontAtlas atlas("/nonexistent/NoSuchFont.ttf");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/NoSuchFont.ttf"), std::string::npos);
    }
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

class Utf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, DecodesOrMarksBadBytes) { EXPECT_EQ(platform::decode_utf8(GetParam().bytes), GetParam().expected); }

// A broken sequence gives one U+FFFD and decoding resumes at the first byte that is not part of
// it: E2 82 at the end gives one mark, and C3 followed by "(" gives a mark and keeps the "(". The
// "5" after the euro sign is a separate literal because a hex escape would otherwise swallow it as
// another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8,
    testing::Values(Utf8Case{"ascii", "Ok", U"Ok"}, Utf8Case{"two_bytes", "caf\xC3\xA9", U"caf\u00E9"},
                    Utf8Case{"three_bytes", "\xE2\x82\xAC" "5", U"\u20AC5"},
                    Utf8Case{"four_bytes", "\xF0\x9F\x8E\xA0", U"\U0001F3A0"},
                    Utf8Case{"truncated", "a\xE2\x82", U"a\uFFFD"},
                    Utf8Case{"bad_continuation", "\xC3(x", U"\uFFFD(x"},
                    Utf8Case{"stray_continuation", "\x80z", U"\uFFFDz"}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

}  // namespace
