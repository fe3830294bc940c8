/*
 * Keeps GLSL sources until a program is first needed, then compiles and links them. Both use() and
 * location() go through build(), so even setting a uniform can trigger the compile and throw its
 * error. The set() calls write to whichever program GL has in use, so use() has to come before
 * them. Construction and destruction keep a shared list up to date, which build_all() and
 * waiting() walk.
 */
#include "desktop/render/ShaderProgram.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "desktop/render/GlState.h"
#include "desktop/render/Mat4.h"
#include "platform/core/Color.h"

namespace platform {

namespace {

double g_seconds_building = 0.0;

// Every program in the context, built or waiting (one context, one thread).
std::vector<ShaderProgram*>& all_programs() {
    // Created inside the first constructor to register, so it outlives even programs with static
    // storage.
    static std::vector<ShaderProgram*> programs;
    return programs;
}

// Adds its time on destruction, so a build that throws is counted as well.
struct BuildClock {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    ~BuildClock() {
        g_seconds_building += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

// What the driver says of a failed compile (a shader's getters) or link (a program's).
template <typename GetParameter, typename GetLog>
std::string info_log(GLuint object, GetParameter get_parameter, GetLog get_log) {
    GLint length = 0;
    get_parameter(object, GL_INFO_LOG_LENGTH, &length);
    // The spare zero byte keeps the text terminated, even when the driver reports a length of 0.
    std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
    get_log(object, length, nullptr, log.data());
    return log.data();
}

GLuint compile(const char* name, GLenum stage, const char* prelude, const char* source) {
    const GLuint shader = glCreateShader(stage);
    // GL joins the two strings in this order; a #version line has to precede everything else,
    // hence the prelude first.
    const char* parts[] = {prelude, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_FALSE) {
        const std::string log = info_log(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader '") + name + "' (" +
                                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + "): " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* name, const char* vertex_source, const char* fragment_source)
    : ShaderProgram(name, "", vertex_source, fragment_source) {}

ShaderProgram::ShaderProgram(const char* name, const char* prelude, const char* vertex_source,
                             const char* fragment_source)
    : name_(name), prelude_(prelude), vertex_(vertex_source), fragment_(fragment_source) {
    // The list holds this object's address, which stays valid because copying is deleted.
    all_programs().push_back(this);
}

ShaderProgram::~ShaderProgram() {
    std::erase(all_programs(), this);
    if (program_ != 0) {
        glDeleteProgram(program_);
        gl_state::forget();  // its name may come back for another program
    }
}

// program_ is set only after a successful link, so a failed build leaves the program waiting and
// the next use tries again.
void ShaderProgram::build() {
    if (program_ != 0) return;
    const BuildClock clock;
    const char* name = name_.c_str();
    const GLuint vs = compile(name, GL_VERTEX_SHADER, prelude_.c_str(), vertex_.c_str());
    GLuint fs = 0;
    try {
        fs = compile(name, GL_FRAGMENT_SHADER, prelude_.c_str(), fragment_.c_str());
    } catch (...) {
        // No object owns the vertex shader yet, so it must be released by hand.
        glDeleteShader(vs);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks attached shaders for deletion; they go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_FALSE) {
        const std::string log = info_log(program, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("shader '") + name + "' (link): " + log);
    }
    program_ = program;
}

void ShaderProgram::build_all() {
    // The first failure throws out of the loop and leaves later programs unbuilt.
    for (ShaderProgram* p : all_programs()) p->build();
}

std::size_t ShaderProgram::waiting() {
    return static_cast<std::size_t>(
        std::count_if(all_programs().begin(), all_programs().end(), [](const ShaderProgram* p) { return !p->built(); }));
}

double ShaderProgram::seconds_building() { return g_seconds_building; }

void ShaderProgram::use() {
    build();
    gl_state::use_program(program_);
}

int ShaderProgram::location(const char* uniform) {
    build();
    // Addresses 0x1000 and 0x1200 both land in slot 0 (512 % 64 and 576 % 64). The later one
    // evicts the other, which then costs a string lookup but never a wrong location.
    Known& known = known_[(reinterpret_cast<std::uintptr_t>(uniform) >> 3) % kKnown];
    if (known.name == uniform) return known.location;
    int loc = -1;
    if (auto it = locations_.find(uniform); it != locations_.end()) {
        loc = it->second;
    } else {
        // A uniform the linked program lacks gives -1, which is remembered too; glUniform calls
        // ignore that location silently.
        loc = glGetUniformLocation(program_, uniform);
        locations_.emplace(uniform, loc);
    }
    known = {uniform, loc};
    return loc;
}

// The argument's type picks the GL call, so a float uniform needs 1.0f: a plain 1 would choose
// glUniform1i, which GL rejects for floats.
void ShaderProgram::set(const char* u, float v) { glUniform1f(location(u), v); }
void ShaderProgram::set(const char* u, int v) { glUniform1i(location(u), v); }
void ShaderProgram::set(const char* u, float x, float y) { glUniform2f(location(u), x, y); }
void ShaderProgram::set(const char* u, const Vec3& v) { glUniform3f(location(u), v.x, v.y, v.z); }
void ShaderProgram::set(const char* u, const Color& c) { glUniform4f(location(u), c.r, c.g, c.b, c.a); }
void ShaderProgram::set(const char* u, const Mat4& m) { glUniformMatrix4fv(location(u), 1, GL_FALSE, m.m); }

// With x scaled by 2, normal (1,1,0) becomes (0.5,1,0), still perpendicular to the stretched edge
// (2,-1,0). Lengths change, so the shader has to normalise.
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
