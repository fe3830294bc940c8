/*
 * Serves glyphs, kerning and atlas pixels from either a font baked into the program or one baked
 * from a file at run time. Both constructors fill the same lookup tables, so the queries don't
 * care where the font came from. The UTF-8 decoder turns text into the code points those queries
 * take.
 */
#include "desktop/render/FontAtlas.h"

#include <algorithm>
#include <utility>

namespace platform {

// Written by the build (tools/bake_fonts.cpp): the game's two fonts as
// bake_font_atlas() made them.
extern const BakedFontAtlas kBakedBoldFont;
extern const BakedFontAtlas kBakedRegularFont;

namespace {

constexpr float kDistanceScale = 128.0f / FontAtlas::kPadding;

// Orders by first character, then second. The kerning table must already be sorted this way, or
// the binary search would miss pairs.
bool pair_before(const KerningPair& k, std::pair<char32_t, char32_t> p) {
    return k.first != p.first ? k.first < p.first : k.second < p.second;
}

}  // namespace

const BakedFontAtlas& FontAtlas::baked(Baked which) {
    return which == Baked::Bold ? kBakedBoldFont : kBakedRegularFont;
}

FontAtlas::FontAtlas(Baked which) {
    const BakedFontAtlas& b = baked(which);
    for (std::size_t i = 0; i < b.glyph_count; ++i) glyphs_.emplace(b.codepoints[i], b.glyphs[i]);
    kerning_.assign(b.kerning, b.kerning + b.kerning_count);
    // The baked pixels are used in place, not copied; they live as long as the program.
    pixels_ = reinterpret_cast<const std::uint8_t*>(b.pixels);
    width_ = b.width;
    height_ = b.height;
    ascent_ = b.ascent;
    descent_ = b.descent;
    line_gap_ = b.line_gap;
}

FontAtlas::FontAtlas(const std::string& path) : FontAtlas(bake_font_atlas(path)) {}

FontAtlas::FontAtlas(FontAtlasData data)
    : kerning_(std::move(data.kerning)), own_pixels_(std::move(data.pixels)), width_(data.width),
      height_(data.height), ascent_(data.ascent), descent_(data.descent), line_gap_(data.line_gap) {
    for (const auto& [cp, g] : data.glyphs) glyphs_.emplace(cp, g);
    // Taken from the member after the move, because the vector passed in no longer holds the
    // pixels.
    pixels_ = own_pixels_.data();
}

const Glyph& FontAtlas::glyph(char32_t cp) const {
    auto it = glyphs_.find(cp);
    // Unknown characters show as a question mark, so every atlas must contain that glyph.
    if (it == glyphs_.end()) it = glyphs_.find(U'?');
    return it->second;
}

float FontAtlas::kerning(char32_t a, char32_t b) const {
    const auto key = std::make_pair(a, b);
    const auto it = std::lower_bound(kerning_.begin(), kerning_.end(), key, pair_before);
    // The search gives the first pair not before the key, which may be a different pair, so both
    // characters are checked; an unlisted pair gets 0.
    return it != kerning_.end() && it->first == a && it->second == b ? it->advance : 0.0f;
}

// Dividing by 255 converts from byte levels to the 0 to 1 range a normalised texture reads.
float FontAtlas::distance_per_pixel() const { return kDistanceScale / 255.0f; }

// The lead byte gives the sequence length and top bits, and each following byte adds six more. For
// example C3 A9 starts with 3, then (3 << 6) | 0x29 gives U+00E9. Malformed input yields U+FFFD,
// not a failure.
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
        // A sequence cut off by the end of the text becomes one replacement character and ends the
        // decoding.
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
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Skips only the lead byte, so the byte that broke the sequence is decoded afresh: C3
            // 41 gives U+FFFD, then A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace platform
