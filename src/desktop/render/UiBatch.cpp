/*
 * Gathers UI shapes as triangles in memory and draws them all in flush(), in the order they were
 * added. Most shapes go through quad() and piece() to vertex(), while big rings and partly covered
 * shadows build their own geometry to leave out needless pixels. Each vertex carries its shape's
 * full parameters, so neighbours of the same kind share a draw call even when colour or size
 * differ.
 */
#include "desktop/render/UiBatch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "desktop/render/ShaderSources.h"

namespace platform {

namespace {

// Both fonts' glyphs share the glyph program; each run binds its font.
int program_for(UiShape kind) {
    // GlyphRegular is 6, past the end of the six programs, so it has to become 4; the other kinds
    // index the array directly.
    return static_cast<int>(kind == UiShape::GlyphRegular ? UiShape::Glyph : kind);
}

}  // namespace

UiBatch::UiBatch() {
    // Both tables are indexed by the numeric value of UiShape, so their order must follow the
    // enum.
    static const char* const kPreludes[] = {
        "#version 300 es\n#define SHAPE 0\n", "#version 300 es\n#define SHAPE 1\n",
        "#version 300 es\n#define SHAPE 2\n", "#version 300 es\n#define SHAPE 3\n",
        "#version 300 es\n#define SHAPE 4\n", "#version 300 es\n#define SHAPE 5\n",
    };
    static const char* const kNames[] = {"ui box", "ui ellipse", "ui star", "ui ring", "ui glyph", "ui shadow"};
    for (std::size_t i = 0; i < programs_.size(); ++i) {
        programs_[i] = std::make_unique<ShaderProgram>(kNames[i], kPreludes[i], ShaderSources::kUiVertex,
                                                       ShaderSources::kUiFragment);
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // The pointer call records the buffer bound at that moment in the vertex array, so flush() can
    // refill the buffer without describing the layout again. Each size counts consecutive floats
    // of Vertex: location 5 reads kind, radius, p1 and p2.
    auto attr = [stride](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    attr(0, 2, offsetof(Vertex, x));
    attr(1, 2, offsetof(Vertex, lx));
    attr(2, 2, offsetof(Vertex, hx));
    attr(3, 4, offsetof(Vertex, r));
    attr(4, 4, offsetof(Vertex, r2));
    attr(5, 4, offsetof(Vertex, kind));
    attr(6, 2, offsetof(Vertex, u));
    glBindVertexArray(0);
}

UiBatch::~UiBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Must run before its vertices are pushed, since a new run starts at the current vertex count. Two
// boxes and then a star give runs of 12 vertices from 0 and 6 from 12.
void UiBatch::begin_run(UiShape kind, int vertices) {
    if (runs_.empty() || runs_.back().kind != kind) {
        runs_.push_back({kind, static_cast<int>(vertices_.size()), 0});
    }
    runs_.back().count += vertices;
}

// Besides the window position it stores the offset from the shape's centre, which interpolates to
// the same value at a pixel whichever triangle covers it. That lets a shape be cut into pieces
// without changing its shading.
void UiBatch::vertex(const Shape& s, float x, float y, float u, float v) {
    vertices_.push_back({x, y, x - s.cx, y - s.cy, s.hx, s.hy, s.c.r, s.c.g, s.c.b, s.c.a, s.c2.r, s.c2.g, s.c2.b,
                         s.c2.a, static_cast<float>(s.kind), s.radius, s.p1, s.p2, u, v});
}

void UiBatch::piece(const Shape& s, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    // Returning before begin_run() keeps the run's count equal to the vertices really pushed.
    if (x1 <= x0 || y1 <= y0) return;
    begin_run(s.kind, 6);
    vertex(s, x0, y0, u0, v0);
    vertex(s, x1, y0, u1, v0);
    vertex(s, x1, y1, u1, v1);
    vertex(s, x0, y0, u0, v0);
    vertex(s, x1, y1, u1, v1);
    vertex(s, x0, y1, u0, v1);
}

void UiBatch::quad(const Rect& r, float margin, const Color& c, const Color& c2, UiShape kind, float radius, float p1,
                   float p2, float u0, float v0, float u1, float v1) {
    // Both alphas must be zero to skip, because a glyph with a transparent fill can still have a
    // visible outline.
    if (r.w <= 0.0f || r.h <= 0.0f || (c.a <= 0.0f && c2.a <= 0.0f)) return;
    const float hx = r.w * 0.5f;
    const float hy = r.h * 0.5f;
    const Shape s{r.x + hx, r.y + hy, hx, hy, c, c2, kind, radius, p1, p2};
    // The margin widens only the triangles, to leave room for soft edges or blur; hx and hy keep
    // the shape's true half size.
    piece(s, s.cx - (hx + margin), s.cy - (hy + margin), s.cx + (hx + margin), s.cy + (hy + margin), u0, v0, u1, v1);
}

void UiBatch::box(const Rect& r, const Color& c, float radius, float gloss) {
    quad(r, 1.0f, c, c, UiShape::RoundedBox, radius, gloss, 0);
}
void UiBatch::ellipse(const Rect& r, const Color& c) { quad(r, 1.0f, c, c, UiShape::Ellipse, 0, 0, 0); }
void UiBatch::star(const Rect& r, const Color& c) { quad(r, 1.0f, c, c, UiShape::Star, 0, 0, 0); }
void UiBatch::ring(const Rect& r, const Color& c, float thickness, RingPart part) {
    // A ring's square is mostly hole, and every pixel of a quad is shaded and
    // blended on a software rasteriser, so a big ring is drawn as the band
    // it is: a polygon round the outer edge, one inside the inner edge, and
    // the strip between them. The shading is that of the whole quad, so the
    // picture is the same.
    const float outer = std::min(r.w, r.h) * 0.5f;
    const float inner = outer - thickness - 1.0f;  // a pixel inside the inner edge
    // A 100-pixel ring 10 thick has outer 50 and inner 39, above the 17.5 limit, so it becomes a
    // band; at 40 thick inner is 9 and the plain quad is used. An invisible ring also goes there,
    // and quad() drops it.
    if (outer < 24.0f || inner < outer * 0.35f || c.a <= 0.0f) {
        quad(r, 1.0f, c, c, UiShape::Ring, 0, thickness, static_cast<float>(part));
        return;
    }
    const float hx = r.w * 0.5f;
    const float hy = r.h * 0.5f;
    const Shape s{r.x + hx, r.y + hy, hx, hy, c, c, UiShape::Ring, 0, thickness, static_cast<float>(part)};
    // Enough sides that the band stays a few pixels wider than the ring.
    constexpr int kSides = 32;
    constexpr float kStep = 6.2831853f / kSides;
    // A polygon's sides lie nearer the centre than its corners, so the corners are pushed out: for
    // outer 50, 51 / cos(5.625°) is about 51.25. The inner corners need no such correction, as
    // sides cutting inward only widen the band.
    const float reach = (outer + 1.0f) / std::cos(kStep * 0.5f);  // the outer polygon holds the circle
    // Reserves all 192 vertices at once, so the loop has to push exactly six per side.
    begin_run(UiShape::Ring, kSides * 6);
    for (int i = 0; i < kSides; ++i) {
        const float a0 = kStep * static_cast<float>(i);
        const float a1 = kStep * static_cast<float>(i + 1);
        const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        const float ox0 = s.cx + reach * c0, oy0 = s.cy + reach * s0;
        const float ox1 = s.cx + reach * c1, oy1 = s.cy + reach * s1;
        const float ix0 = s.cx + inner * c0, iy0 = s.cy + inner * s0;
        const float ix1 = s.cx + inner * c1, iy1 = s.cy + inner * s1;
        vertex(s, ix0, iy0);
        vertex(s, ox0, oy0);
        vertex(s, ox1, oy1);
        vertex(s, ix0, iy0);
        vertex(s, ox1, oy1);
        vertex(s, ix1, iy1);
    }
}
void UiBatch::shadow(const Rect& r, const Color& c, float radius, float blur, const Rect* covered) {
    if (covered == nullptr) {
        quad(r, blur, c, c, UiShape::Shadow, radius, blur, 0);
        return;
    }
    // These pieces bypass quad(), so its test for empty or invisible shapes is repeated here.
    if (r.w <= 0.0f || r.h <= 0.0f || c.a <= 0.0f) return;
    const float hx = r.w * 0.5f;
    const float hy = r.h * 0.5f;
    const Shape s{r.x + hx, r.y + hy, hx, hy, c, c, UiShape::Shadow, radius, blur, 0};
    const float x0 = r.x - blur, x1 = r.x + r.w + blur, y0 = r.y - blur, y1 = r.y + r.h + blur;
    // The hidden part, clipped to the shadow's quad; the quad around it in four bands.
    const float hx0 = std::clamp(covered->x, x0, x1), hx1 = std::clamp(covered->x + covered->w, x0, x1);
    const float hy0 = std::clamp(covered->y, y0, y1), hy1 = std::clamp(covered->y + covered->h, y0, y1);
    // A covered area outside the shadow's quad clamps to zero width or height, leaving nothing to
    // cut out.
    if (hx1 <= hx0 || hy1 <= hy0) {
        quad(r, blur, c, c, UiShape::Shadow, radius, blur, 0);
        return;
    }
    // The upper and lower bands take the full width and the side bands only the height between
    // them, so no pixel is blended twice. For a 100×100 shadow with blur 10 and a 90×90 covered
    // middle, 6300 of 14400 pixels remain. A band of no size is dropped by piece().
    piece(s, x0, y0, x1, hy0);
    piece(s, x0, hy1, x1, y1);
    piece(s, x0, hy0, hx0, hy1);
    piece(s, hx1, hy0, x1, hy1);
}
void UiBatch::glyph(const Rect& q, float u0, float v0, float u1, float v1, const Color& fill, const Color& oc,
                    float outline, bool regular) {
    // The second colour and p1 carry the outline; `regular` selects the run kind, and through it
    // the atlas bound in flush().
    quad(q, 0.0f, fill, oc, regular ? UiShape::GlyphRegular : UiShape::Glyph, 0, outline, 0, u0, v0, u1, v1);
}

void UiBatch::flush(int w, int h, std::uint32_t font, std::uint32_t font2) {
    if (vertices_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage accumulates: 0.5 drawn over 0.5 gives 0.75, where
    // the colour factors would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    const ShaderProgram* in_use = nullptr;
    for (const Run& run : runs_) {
        ShaderProgram& program = *programs_[static_cast<std::size_t>(program_for(run.kind))];
        // Adjacent runs of the two fonts share a program and change only the texture. Starting
        // from null makes every flush send the current screen size.
        if (&program != in_use) {
            program.use();
            program.set("u_screen", static_cast<float>(w), static_cast<float>(h));
            program.set("u_font", 0);
            in_use = &program;
        }
        if (run.kind == UiShape::Glyph || run.kind == UiShape::GlyphRegular) {
            glBindTexture(GL_TEXTURE_2D, run.kind == UiShape::Glyph ? font : font2);
        }
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    glDisable(GL_BLEND);
    // Copied before the clear, and appended so that several flushes add up until forget_drawn().
    // Clearing keeps the vectors' capacity for the next batch.
    for (const Vertex& v : vertices_) drawn_.insert(drawn_.end(), {v.x, v.y});
    vertices_.clear();
    runs_.clear();
}

}  // namespace platform
