#include "desktop/render/UiBatch.h"

#include <GLES3/gl3.h>

#include <cstddef>

#include "desktop/render/ShaderSources.h"

namespace platform {

namespace {

// Both fonts' glyphs share the glyph program; each run binds its font.
int program_for(UiShape kind) {
    return static_cast<int>(kind == UiShape::GlyphRegular ? UiShape::Glyph : kind);
}

}  // namespace

UiBatch::UiBatch() {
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

void UiBatch::quad(const Rect& r, float margin, const Color& c, const Color& c2, UiShape kind, float radius, float p1,
                   float p2, float u0, float v0, float u1, float v1) {
    if (r.w <= 0.0f || r.h <= 0.0f || (c.a <= 0.0f && c2.a <= 0.0f)) return;
    const float hx = r.w * 0.5f;
    const float hy = r.h * 0.5f;
    const float cx = r.x + hx;
    const float cy = r.y + hy;
    const float k = static_cast<float>(kind);
    if (runs_.empty() || runs_.back().kind != kind) {
        runs_.push_back({kind, static_cast<int>(vertices_.size()), 0});
    }
    runs_.back().count += 6;
    auto v = [&](float sx, float sy, float u, float vv) {
        const float lx = sx * (hx + margin);
        const float ly = sy * (hy + margin);
        vertices_.push_back({cx + lx, cy + ly, lx, ly, hx, hy, c.r, c.g, c.b, c.a, c2.r, c2.g, c2.b, c2.a, k, radius,
                             p1, p2, u, vv});
    };
    v(-1, -1, u0, v0);
    v(1, -1, u1, v0);
    v(1, 1, u1, v1);
    v(-1, -1, u0, v0);
    v(1, 1, u1, v1);
    v(-1, 1, u0, v1);
}

void UiBatch::box(const Rect& r, const Color& c, float radius, float gloss) {
    quad(r, 1.0f, c, c, UiShape::RoundedBox, radius, gloss, 0);
}
void UiBatch::ellipse(const Rect& r, const Color& c) { quad(r, 1.0f, c, c, UiShape::Ellipse, 0, 0, 0); }
void UiBatch::star(const Rect& r, const Color& c) { quad(r, 1.0f, c, c, UiShape::Star, 0, 0, 0); }
void UiBatch::ring(const Rect& r, const Color& c, float thickness, RingPart part) {
    quad(r, 1.0f, c, c, UiShape::Ring, 0, thickness, static_cast<float>(part));
}
void UiBatch::shadow(const Rect& r, const Color& c, float radius, float blur) {
    quad(r, blur, c, c, UiShape::Shadow, radius, blur, 0);
}
void UiBatch::glyph(const Rect& q, float u0, float v0, float u1, float v1, const Color& fill, const Color& oc,
                    float outline, bool regular) {
    quad(q, 0.0f, fill, oc, regular ? UiShape::GlyphRegular : UiShape::Glyph, 0, outline, 0, u0, v0, u1, v1);
}

void UiBatch::flush(int w, int h, std::uint32_t font, std::uint32_t font2) {
    if (vertices_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    const ShaderProgram* in_use = nullptr;
    for (const Run& run : runs_) {
        ShaderProgram& program = *programs_[static_cast<std::size_t>(program_for(run.kind))];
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
    vertices_.clear();
    runs_.clear();
}

}  // namespace platform
