#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

struct Glyph {
    float advance = 0.0f;  // at the atlas' base size, in pixels
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;  // quad relative to the pen on the baseline, y down
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
};

// Signed-distance glyphs of one TrueType font packed into a single-channel
// atlas, so that labels stay sharp at every size and get an outline for free.
class FontAtlas {
public:
    static constexpr float kBaseSize = 48.0f;
    static constexpr int kPadding = 6;
    // Loads the font file; throws std::runtime_error naming the path when it
    // cannot be read or is not a font.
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
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    std::vector<unsigned char> font_data_;
    std::vector<unsigned char> info_;  // stbtt_fontinfo, kept opaque here
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<std::uint8_t> pixels_;
    int width_ = 1024;
    int height_ = 1024;
    float scale_ = 1.0f;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float line_gap_ = 0.0f;
};

// Splits UTF-8 text into code points; a malformed byte becomes U+FFFD.
std::u32string decode_utf8(const std::string& text);

}  // namespace platform
