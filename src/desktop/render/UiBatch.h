#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "desktop/render/ShaderProgram.h"
#include "platform/core/Color.h"
#include "platform/ui/Rect.h"

namespace platform {

enum class UiShape { RoundedBox = 0, Ellipse = 1, Star = 2, Ring = 3, Glyph = 4, Shadow = 5, GlyphRegular = 6 };
enum class RingPart { Whole = 0, UpperHalf = 1, LowerHalf = 2 };

// Quads in window pixels, each shaded by a signed-distance shape or a font
// glyph, drawn in the order they were added: one buffer, and one draw call
// for each run of quads of the same kind.
class UiBatch {
public:
    UiBatch();
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    // `gloss` brightens the top and darkens the lower edge of a box.
    void box(const Rect& r, const Color& c, float radius, float gloss = 0.0f);
    void ellipse(const Rect& r, const Color& c);
    void star(const Rect& r, const Color& c);
    void ring(const Rect& r, const Color& c, float thickness, RingPart part = RingPart::Whole);
    // `covered`, when given, is a part of the shadow that opaque boxes drawn
    // next hide whole: it is left out, which the picture cannot tell.
    void shadow(const Rect& r, const Color& c, float radius, float blur, const Rect* covered = nullptr);
    // A glyph quad with its atlas coordinates; `outline` in distance units, 0 for none.
    void glyph(const Rect& quad, float u0, float v0, float u1, float v1, const Color& fill, const Color& outline_colour,
               float outline, bool regular_font);

    // Draws everything added since the last flush, with the two font atlases bound.
    void flush(int screen_w, int screen_h, std::uint32_t font, std::uint32_t font2);
    // Where the triangles of the frame's flushes lay, in window pixels (x, y
    // of each corner, three a triangle): the area the UI covered, for a
    // benchmark's floor. Cleared by forget_drawn().
    const std::vector<float>& drawn() const { return drawn_; }
    void forget_drawn() { drawn_.clear(); }

private:
    struct Vertex {
        float x, y, lx, ly, hx, hy;
        float r, g, b, a;
        float r2, g2, b2, a2;
        float kind, radius, p1, p2;
        float u, v;
    };
    void quad(const Rect& r, float margin, const Color& c, const Color& c2, UiShape kind, float radius, float p1,
              float p2, float u0 = 0, float v0 = 0, float u1 = 0, float v1 = 0);
    // One vertex of the shape centred on (cx, cy), half size (hx, hy), at window point (x, y).
    struct Shape {
        float cx, cy, hx, hy;
        Color c, c2;
        UiShape kind;
        float radius, p1, p2;
    };
    void vertex(const Shape& s, float x, float y, float u = 0, float v = 0);
    void begin_run(UiShape kind, int vertices);
    // The part [x0, x1] × [y0, y1] of a shape's quad, as two triangles, with
    // the atlas coordinates of its corners (a glyph's; 0 for the shapes).
    void piece(const Shape& s, float x0, float y0, float x1, float y1, float u0 = 0, float v0 = 0, float u1 = 0,
               float v1 = 0);

    struct Run {
        UiShape kind;
        int first;  // vertex
        int count;
    };
    // One program per shape; both fonts' glyphs share the glyph program.
    std::array<std::unique_ptr<ShaderProgram>, 6> programs_;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::vector<float> drawn_;
    std::uint32_t vao_ = 0;
    std::uint32_t vbo_ = 0;
};

}  // namespace platform
