#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

struct Glyph {
    float advance = 0.0f;  // at the atlas' base size, in pixels
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;  // quad relative to the pen on the baseline, y down
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
};

// Added to the advance between two letters, at the atlas' base size.
struct KerningPair {
    char32_t first = 0;
    char32_t second = 0;
    float advance = 0.0f;
};

// What an atlas is made of: the font's metrics, its glyphs, its kerning and
// the single-channel signed-distance picture.
struct FontAtlasData {
    float ascent = 0.0f;
    float descent = 0.0f;  // negative
    float line_gap = 0.0f;
    int width = 0;
    int height = 0;
    std::vector<std::pair<char32_t, Glyph>> glyphs;  // by code point
    std::vector<KerningPair> kerning;                // by pair, only those that are not zero
    std::vector<std::uint8_t> pixels;                // width × height, rows from the top
};

// Makes the atlas of a TrueType font file: the signed distances of printable
// ASCII, Latin-1 and the few symbols the screens use. Slow (a good part of a
// second for two fonts), so the game's own fonts are made once, when the game
// is built, and compiled in (see FontAtlas(Baked)). Throws std::runtime_error
// naming the path when it cannot be read or is not a font.
FontAtlasData bake_font_atlas(const std::string& ttf_path);

// The baked form of an atlas, as the build writes it out: plain arrays.
struct BakedFontAtlas {
    float ascent;
    float descent;
    float line_gap;
    int width;
    int height;
    const char32_t* codepoints;
    const Glyph* glyphs;
    std::size_t glyph_count;
    const KerningPair* kerning;
    std::size_t kerning_count;
    const char* pixels;  // width × height bytes
};

// Signed-distance glyphs of one font packed into a single-channel atlas, so
// that labels stay sharp at every size and get an outline for free.
class FontAtlas {
public:
    static constexpr float kBaseSize = 48.0f;
    static constexpr int kPadding = 6;

    // The game's two fonts (DejaVu Sans Bold and Book), baked into the program.
    enum class Baked { Bold, Regular };
    explicit FontAtlas(Baked which);
    // Any font file, made now. Throws as bake_font_atlas() does.
    explicit FontAtlas(const std::string& ttf_path);

    const Glyph& glyph(char32_t codepoint) const;  // unknown ones fall back to '?'
    bool has_glyph(char32_t codepoint) const { return glyphs_.count(codepoint) != 0; }
    float kerning(char32_t a, char32_t b) const;
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative
    float line_height() const { return ascent_ - descent_ + line_gap_; }
    // Distance units per base-size pixel (for outline widths).
    float distance_per_pixel() const;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::uint8_t* pixels() const { return pixels_; }

    // The baked data of one of the game's fonts (what FontAtlas(Baked) shows).
    static const BakedFontAtlas& baked(Baked which);

private:
    explicit FontAtlas(FontAtlasData data);

    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<KerningPair> kerning_;
    std::vector<std::uint8_t> own_pixels_;  // empty when baked in
    const std::uint8_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float line_gap_ = 0.0f;
};

// Splits UTF-8 text into code points; a malformed byte becomes U+FFFD.
std::u32string decode_utf8(const std::string& text);

}  // namespace platform
