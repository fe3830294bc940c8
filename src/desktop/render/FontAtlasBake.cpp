// Making a font atlas from a TrueType file: the one part of the atlas that
// needs the font itself, shared by the game (any other font) and the build
// step that bakes the game's own fonts into the program.
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "desktop/render/FontAtlas.h"

namespace platform {

namespace {

constexpr unsigned char kOnEdge = 128;
constexpr float kDistanceScale = 128.0f / FontAtlas::kPadding;
constexpr int kAtlasWidth = 1024;
constexpr int kMostRows = 1024;

// Printable ASCII, Latin-1 and the few symbols the screens use.
std::vector<char32_t> wanted_codepoints() {
    std::vector<char32_t> out;
    for (char32_t c = 32; c < 127; ++c) out.push_back(c);
    for (char32_t c = 160; c < 256; ++c) out.push_back(c);
    for (char32_t c : {U'…', U'•', U'←', U'→', U'↑', U'↓', U'★', U'☆', U'♪', U'✓', U'✕', U'–', U'—', U'’', U'“',
                       U'”', U'€', U'×', U'⏸', U'▶', U'◀', U'▲', U'▼', U'■', U'↻', U'⌂', U'♞'}) {
        out.push_back(c);
    }
    return out;
}

}  // namespace

FontAtlasData bake_font_atlas(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read font file " + path);
    const std::vector<unsigned char> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    const int offset = font.empty() ? -1 : stbtt_GetFontOffsetForIndex(font.data(), 0);
    if (offset < 0 || stbtt_InitFont(&info, font.data(), offset) == 0) {
        throw std::runtime_error("not a TrueType font: " + path);
    }
    FontAtlasData atlas;
    const float scale = stbtt_ScaleForPixelHeight(&info, FontAtlas::kBaseSize);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    atlas.ascent = static_cast<float>(asc) * scale;
    atlas.descent = static_cast<float>(desc) * scale;
    atlas.line_gap = static_cast<float>(gap) * scale;
    atlas.width = kAtlasWidth;

    // Packed in rows, then cut to the rows in use.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kAtlasWidth * kMostRows), 0);
    struct Placed {
        char32_t codepoint;
        int index;
        Glyph glyph;
        int x, y, w, h;
    };
    std::vector<Placed> placed;
    int pen_x = 1, pen_y = 1, row_height = 0;
    for (char32_t cp : wanted_codepoints()) {
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        if (index == 0 && cp != U' ') continue;
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info, index, &adv, &lsb);
        Placed p{cp, index, {}, 0, 0, 0, 0};
        p.glyph.advance = static_cast<float>(adv) * scale;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf =
            stbtt_GetGlyphSDF(&info, scale, index, FontAtlas::kPadding, kOnEdge, kDistanceScale, &w, &h, &xoff, &yoff);
        if (sdf != nullptr) {
            if (pen_x + w + 1 > kAtlasWidth) {
                pen_x = 1;
                pen_y += row_height + 1;
                row_height = 0;
            }
            if (pen_y + h + 1 > kMostRows) {
                stbtt_FreeSDF(sdf, nullptr);
                break;  // the atlas is full; the rest fall back to '?'
            }
            for (int y = 0; y < h; ++y) {
                std::copy_n(sdf + y * w, w, &pixels[static_cast<std::size_t>((pen_y + y) * kAtlasWidth + pen_x)]);
            }
            stbtt_FreeSDF(sdf, nullptr);
            p.glyph.x0 = static_cast<float>(xoff);
            p.glyph.y0 = static_cast<float>(yoff);
            p.glyph.x1 = static_cast<float>(xoff + w);
            p.glyph.y1 = static_cast<float>(yoff + h);
            p.x = pen_x;
            p.y = pen_y;
            p.w = w;
            p.h = h;
            pen_x += w + 1;
            row_height = std::max(row_height, h);
        }
        placed.push_back(p);
    }
    // A free row below the last glyphs, and a height the texture rows align to.
    atlas.height = std::min(kMostRows, (pen_y + row_height + 1 + 3) / 4 * 4);
    pixels.resize(static_cast<std::size_t>(kAtlasWidth * atlas.height));
    atlas.pixels = std::move(pixels);
    for (Placed& p : placed) {
        if (p.w > 0) {
            p.glyph.u0 = static_cast<float>(p.x) / static_cast<float>(atlas.width);
            p.glyph.v0 = static_cast<float>(p.y) / static_cast<float>(atlas.height);
            p.glyph.u1 = static_cast<float>(p.x + p.w) / static_cast<float>(atlas.width);
            p.glyph.v1 = static_cast<float>(p.y + p.h) / static_cast<float>(atlas.height);
        }
        atlas.glyphs.emplace_back(p.codepoint, p.glyph);
    }
    // Stable: a character asked for twice (× is Latin-1 and a symbol) keeps
    // the copy packed first, whatever the standard library.
    std::stable_sort(atlas.glyphs.begin(), atlas.glyphs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (!std::any_of(atlas.glyphs.begin(), atlas.glyphs.end(), [](const auto& g) { return g.first == U'?'; })) {
        throw std::runtime_error("font has no '?' glyph: " + path);
    }
    // Every pair of letters the atlas has, where the font moves them apart or together.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.codepoint < b.codepoint; });
    placed.erase(std::unique(placed.begin(), placed.end(),
                             [](const Placed& a, const Placed& b) { return a.codepoint == b.codepoint; }),
                 placed.end());
    for (const Placed& a : placed) {
        for (const Placed& b : placed) {
            const int kern = stbtt_GetGlyphKernAdvance(&info, a.index, b.index);
            if (kern != 0) atlas.kerning.push_back({a.codepoint, b.codepoint, static_cast<float>(kern) * scale});
        }
    }
    return atlas;
}

}  // namespace platform
