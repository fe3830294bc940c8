/*
 * Bakes the glyphs of one font into a single distance-field bitmap at construction, then answers
 * lookups from it. Metrics are scaled from font units to the base size, so callers scale them
 * again for other sizes. Text passes through decode_utf8 first, and each resulting code point is
 * then looked up as a glyph.
 */
#include "desktop/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace platform {

namespace {

// The stored value on a glyph's outline; inside is higher, outside lower.
constexpr unsigned char kOnEdge = 128;
// 128 / 6 is about 21.3 per pixel, so the value falls from 128 at the outline to 0 at the edge of
// the padding.
constexpr float kDistanceScale = 128.0f / FontAtlas::kPadding;

// Printable ASCII, Latin-1 and the few symbols the screens use.
std::vector<char32_t> wanted_codepoints() {
    // Order matters: packing stops when the atlas is full, so ASCII, with the required '?', goes
    // first.
    std::vector<char32_t> out;
    for (char32_t c = 32; c < 127; ++c) out.push_back(c);
    for (char32_t c = 160; c < 256; ++c) out.push_back(c);
    for (char32_t c : {U'…', U'•', U'←', U'→', U'↑', U'↓', U'★', U'☆', U'♪', U'✓', U'✕', U'–', U'—', U'’', U'“',
                       U'”', U'€', U'×', U'⏸', U'▶', U'◀', U'▲', U'▼', U'■', U'↻', U'⌂', U'♞'}) {
        out.push_back(c);
    }
    return out;
}

const stbtt_fontinfo& as_info(const std::vector<unsigned char>& storage) {
    return *reinterpret_cast<const stbtt_fontinfo*>(storage.data());
}

}  // namespace

FontAtlas::FontAtlas(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read font file " + path);
    // stb_truetype keeps a pointer to these bytes and reads them again for kerning, so they must
    // stay unchanged as long as info_ is used.
    font_data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    info_.resize(sizeof(stbtt_fontinfo));
    auto* info = reinterpret_cast<stbtt_fontinfo*>(info_.data());
    const int offset = stbtt_GetFontOffsetForIndex(font_data_.data(), 0);
    if (font_data_.empty() || offset < 0 || stbtt_InitFont(info, font_data_.data(), offset) == 0) {
        throw std::runtime_error("not a TrueType font: " + path);
    }
    // Makes ascent minus descent equal kBaseSize.
    scale_ = stbtt_ScaleForPixelHeight(info, kBaseSize);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &asc, &desc, &gap);
    ascent_ = static_cast<float>(asc) * scale_;
    descent_ = static_cast<float>(desc) * scale_;
    line_gap_ = static_cast<float>(gap) * scale_;

    pixels_.assign(static_cast<std::size_t>(width_ * height_), 0);
    // Glyphs are packed left to right in rows, each row as tall as its tallest glyph. The
    // one-pixel gaps keep filtering from picking up a neighbour.
    int pen_x = 1, pen_y = 1, row_height = 0;
    for (char32_t cp : wanted_codepoints()) {
        const int index = stbtt_FindGlyphIndex(info, static_cast<int>(cp));
        // Index 0 means the font lacks the character. Leaving it out lets glyph() fall back to
        // '?', while the space is kept for its advance.
        if (index == 0 && cp != U' ') continue;
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(info, index, &adv, &lsb);
        Glyph g;
        g.advance = static_cast<float>(adv) * scale_;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf =
            stbtt_GetGlyphSDF(info, scale_, index, kPadding, kOnEdge, kDistanceScale, &w, &h, &xoff, &yoff);
        // A glyph without an outline, such as the space, has no bitmap; it keeps its advance and
        // an empty quad.
        if (sdf != nullptr) {
            // At pen_x 970 a glyph 60 wide would need 1031 of 1024 columns, so it starts a new
            // row.
            if (pen_x + w + 1 > width_) {
                pen_x = 1;
                pen_y += row_height + 1;
                row_height = 0;
            }
            if (pen_y + h + 1 > height_) {
                stbtt_FreeSDF(sdf, nullptr);
                break;  // the atlas is full; the rest fall back to '?'
            }
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    pixels_[static_cast<std::size_t>((pen_y + y) * width_ + pen_x + x)] = sdf[y * w + x];
                }
            }
            stbtt_FreeSDF(sdf, nullptr);
            g.x0 = static_cast<float>(xoff);
            g.y0 = static_cast<float>(yoff);
            g.x1 = static_cast<float>(xoff + w);
            g.y1 = static_cast<float>(yoff + h);
            g.u0 = static_cast<float>(pen_x) / static_cast<float>(width_);
            g.v0 = static_cast<float>(pen_y) / static_cast<float>(height_);
            g.u1 = static_cast<float>(pen_x + w) / static_cast<float>(width_);
            g.v1 = static_cast<float>(pen_y + h) / static_cast<float>(height_);
            pen_x += w + 1;
            row_height = std::max(row_height, h);
        }
        glyphs_.emplace(cp, g);
    }
    // glyph() dereferences its '?' fallback unchecked, so the constructor guarantees that it
    // exists.
    if (glyphs_.count(U'?') == 0) throw std::runtime_error("font has no '?' glyph: " + path);
}

const Glyph& FontAtlas::glyph(char32_t cp) const {
    auto it = glyphs_.find(cp);
    if (it == glyphs_.end()) it = glyphs_.find(U'?');
    return it->second;
}

float FontAtlas::kerning(char32_t a, char32_t b) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&as_info(info_), static_cast<int>(a), static_cast<int>(b))) *
           scale_;
}

// Divided by 255 because a shader samples the bytes as 0 to 1; about 0.084 per pixel.
float FontAtlas::distance_per_pixel() const { return kDistanceScale / 255.0f; }

std::u32string decode_utf8(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text yields one U+FFFD for all its remaining bytes.
        if (i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(U'\uFFFD');
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, the euro
            // sign.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Skips only the lead byte, so C3 41 gives U+FFFD and then 'A' instead of losing the
            // letter.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace platform
