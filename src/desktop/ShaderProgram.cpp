/*
 * Builds a GL program from two shader sources and sets its uniforms by name. Construction either
 * yields a linked program or throws with the driver's log, and the time spent is added to a total
 * shared by all programs. The setters act on the program currently in use, so use() has to come
 * before them.
 */
#include "desktop/ShaderProgram.h"

#include <GLES3/gl3.h>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "desktop/Mat4.h"
#include "platform/render/Color.h"

namespace platform {

namespace {

double g_seconds_building = 0.0;

// Adds its lifetime to the total in the destructor, so a build that ends in an exception is
// counted too.
struct BuildClock {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    ~BuildClock() {
        g_seconds_building += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

GLuint compile(const char* name, GLenum stage, const char* prelude, const char* source) {
    const GLuint shader = glCreateShader(stage);
    // GL joins both strings into one source. GLSL wants #version ahead of everything else, so a
    // non-empty prelude has to carry it.
    const char* parts[] = {prelude, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_FALSE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra zero byte keeps the text terminated even when the driver reports a length of
        // 0.
        std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader '") + name + "' (" +
                                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + "): " + log.data());
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* name, const char* vertex_source, const char* fragment_source)
    : ShaderProgram(name, "", vertex_source, fragment_source) {}

ShaderProgram::ShaderProgram(const char* name, const char* prelude, const char* vertex_source,
                             const char* fragment_source) {
    const BuildClock clock;
    const GLuint vs = compile(name, GL_VERTEX_SHADER, prelude, vertex_source);
    const GLuint fs = compile(name, GL_FRAGMENT_SHADER, prelude, fragment_source);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == GL_FALSE) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
        glGetProgramInfoLog(program_, length, nullptr, log.data());
        // A constructor that throws gets no destructor call, so the program must be freed here.
        glDeleteProgram(program_);
        program_ = 0;
        throw std::runtime_error(std::string("shader '") + name + "' (link): " + log.data());
    }
}

double ShaderProgram::seconds_building() { return g_seconds_building; }

ShaderProgram::~ShaderProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

void ShaderProgram::use() const { glUseProgram(program_); }

int ShaderProgram::location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const int loc = glGetUniformLocation(program_, uniform);
    // Unknown names are cached as -1 as well, which glUniform calls silently ignore, so setting a
    // uniform that the shader does not use has no effect.
    locations_.emplace(uniform, loc);
    return loc;
}

void ShaderProgram::set(const char* u, float v) { glUniform1f(location(u), v); }
void ShaderProgram::set(const char* u, int v) { glUniform1i(location(u), v); }
void ShaderProgram::set(const char* u, float x, float y) { glUniform2f(location(u), x, y); }
void ShaderProgram::set(const char* u, const Vec3& v) { glUniform3f(location(u), v.x, v.y, v.z); }
void ShaderProgram::set(const char* u, const Color& c) { glUniform4f(location(u), c.r, c.g, c.b, c.a); }
// GL_FALSE means no transpose: the matrix is already column-major, as GL expects.
void ShaderProgram::set(const char* u, const Mat4& m) { glUniformMatrix4fv(location(u), 1, GL_FALSE, m.m); }

// Normals need the inverse transpose to stay perpendicular under uneven scaling: where the model
// doubles x, a normal's x is halved. The result is not unit length, so the length has to be
// restored after use.
void ShaderProgram::set_normal_matrix(const char* u, const Mat4& model) {
    const Mat4 inv = model.inverse();
    // Column-major 3×3 of the transpose: element (row r, col c) = inv(c, r).
    float n[9];
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) n[c * 3 + r] = inv.at(c, r);
    }
    glUniformMatrix3fv(location(u), 1, GL_FALSE, n);
}

}  // namespace platform
