#pragma once

#include <string>
#include <vector>

namespace platform {

class FontAtlas;
struct Glyph;

enum class TextAlign;

struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    float x = 0.0f;  // pen position on the baseline, relative to the box's top left
    float y = 0.0f;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    float scale = 1.0f;   // of the atlas' base size
    float size = 0.0f;    // the font size used, after any shrinking
    int lines = 0;
    float width = 0.0f;   // of the widest line
};

// Lays a label out in its box: explicit line breaks, word wrap at the box's
// width, the whole block centred vertically and each line aligned; a text
// too big for its box shrinks (to no less than a third of its size) rather
// than spill over the neighbouring buttons.
class TextLayout {
public:
    static TextBlock layout(const FontAtlas& font, const std::string& text, float box_w, float box_h,
                            float font_size, TextAlign align);
    // Width of one line at `font_size`, no wrapping.
    static float measure(const FontAtlas& font, const std::u32string& line, float font_size);
};

}  // namespace platform
