/*
 * Turns a UTF-8 label into glyph positions inside a box. The text is decoded and split at line
 * breaks, then wrapped and measured at smaller and smaller sizes until it fits or reaches a floor;
 * only then are glyphs placed. Wrapping, the fit test and the alignment all rely on measure(),
 * which adds the same advances and kernings as the placing loop, so the widths decided on are the
 * widths drawn. No state is kept between calls.
 */
#include "desktop/render/TextLayout.h"

#include <algorithm>

#include "desktop/render/FontAtlas.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

std::vector<std::u32string> split_lines(const std::u32string& text) {
    // Starts with one empty line, so empty text still gives a line, and "a\n" gives "a" and "".
    std::vector<std::u32string> out(1);
    for (char32_t c : text) {
        if (c == U'\n') {
            out.emplace_back();
        } else if (c != U'\r') {
            // Carriage returns are dropped, so "\r\n" makes a single break.
            out.back().push_back(c);
        }
    }
    return out;
}

// Greedy word wrap; a single word wider than the box stays on its own line
// (the caller then shrinks the text).
std::vector<std::u32string> wrap(const FontAtlas& font, const std::vector<std::u32string>& paragraphs, float size,
                                 float width) {
    std::vector<std::u32string> out;
    for (const std::u32string& para : paragraphs) {
        std::u32string line;
        std::size_t i = 0;
        // The <= lets an empty paragraph through once, and a trailing space yields a last empty
        // word; substr() accepts a start equal to the size.
        while (i <= para.size()) {
            std::size_t end = para.find(U' ', i);
            if (end == std::u32string::npos) end = para.size();
            const std::u32string word = para.substr(i, end - i);
            const std::u32string candidate = line.empty() ? word : line + U' ' + word;
            // Without the test for an empty line, a word that is too wide would push a blank line
            // ahead of itself.
            if (!line.empty() && TextLayout::measure(font, candidate, size) > width) {
                out.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            i = end + 1;
        }
        out.push_back(line);
    }
    return out;
}

}  // namespace

float TextLayout::measure(const FontAtlas& font, const std::u32string& line, float font_size) {
    const float scale = font_size / FontAtlas::kBaseSize;
    float w = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        w += font.glyph(line[i]).advance;
        // Kerning belongs to a pair, so the last glyph adds its advance alone.
        if (i + 1 < line.size()) w += font.kerning(line[i], line[i + 1]);
    }
    return w * scale;
}

TextBlock TextLayout::layout(const FontAtlas& font, const std::string& text, float box_w, float box_h,
                             float font_size, TextAlign align) {
    TextBlock block;
    const std::vector<std::u32string> paragraphs = split_lines(decode_utf8(text));
    // A size of 48 may shrink to 16, one of 18 only to 8. A size already below 8 is under the
    // floor, so it gets one pass and stays as it is.
    const float min_size = std::max(8.0f, font_size / 3.0f);
    float size = std::max(1.0f, font_size);
    std::vector<std::u32string> lines;
    for (;;) {
        // Wrapped afresh on each pass, since smaller words may need fewer lines.
        lines = wrap(font, paragraphs, size, box_w);
        const float line_h = font.line_height() * size / FontAtlas::kBaseSize;
        float widest = 0.0f;
        for (const auto& l : lines) widest = std::max(widest, measure(font, l, size));
        block.width = widest;
        const bool fits = widest <= box_w + 0.5f && line_h * static_cast<float>(lines.size()) <= box_h + 0.5f;
        // At the floor the text is kept even if it still spills.
        if (fits || size <= min_size) break;
        // The last step lands exactly on the floor, which ends the loop.
        size = std::max(min_size, size * 0.9f);
    }
    block.size = size;
    block.scale = size / FontAtlas::kBaseSize;
    block.lines = static_cast<int>(lines.size());
    const float line_h = font.line_height() * block.scale;
    const float total_h = line_h * static_cast<float>(lines.size());
    // Two lines of 15 in a box 40 high start 5 down, plus the ascent to reach the baseline. A
    // block taller than the box gives a negative start and spills evenly above and below.
    float baseline = (box_h - total_h) * 0.5f + font.ascent() * block.scale;
    for (const std::u32string& line : lines) {
        const float w = measure(font, line, size);
        float x = 0.0f;
        if (align == TextAlign::Center) x = (box_w - w) * 0.5f;
        if (align == TextAlign::Right) x = box_w - w;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Glyph& g = font.glyph(line[i]);
            // Spaces only move the pen. The glyph is stored by address, so the block is good only
            // while the atlas keeps it in place.
            if (line[i] != U' ') block.glyphs.push_back({&g, x, baseline});
            x += g.advance * block.scale;
            if (i + 1 < line.size()) x += font.kerning(line[i], line[i + 1]) * block.scale;
        }
        baseline += line_h;
    }
    return block;
}

}  // namespace platform
