#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace platform {

struct Mat4;
struct Vec3;
struct Color;

// A GLSL ES 3.00 program, compiled and linked when it is first used (or
// asked for), so that a start only pays for the programs its first frames
// draw with. Compile or link errors throw std::runtime_error with the
// driver's message and the stage, from that first use.
class ShaderProgram {
public:
    ShaderProgram(const char* name, const char* vertex_source, const char* fragment_source);
    // With a prelude (the #version line and any #defines) put before both sources.
    ShaderProgram(const char* name, const char* prelude, const char* vertex_source, const char* fragment_source);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links now, when that has not happened yet.
    void build();
    bool built() const { return program_ != 0; }
    // Builds every program alive that is not built yet, in the current
    // context (the renderer's programs all live in its one context): a check
    // that all of them compile, or a warm-up.
    static void build_all();
    // How many programs alive are not built yet.
    static std::size_t waiting();
    // Seconds this process has spent compiling and linking programs.
    static double seconds_building();

    void use();
    // Uniforms are named by string literals (or other text that lives as long
    // and never changes): their locations are kept by address.
    int location(const char* uniform);
    void set(const char* uniform, float v);
    void set(const char* uniform, int v);
    void set(const char* uniform, float x, float y);
    void set(const char* uniform, const Vec3& v);
    void set(const char* uniform, const Color& c);
    void set(const char* uniform, const Mat4& m);
    // The upper 3×3 of the inverse transpose: normals under non-uniform scale.
    void set_normal_matrix(const char* uniform, const Mat4& model);

private:
    std::string name_;
    std::string prelude_;
    std::string vertex_;
    std::string fragment_;
    std::uint32_t program_ = 0;
    std::unordered_map<std::string, int> locations_;
    // The callers name uniforms with string literals: each literal's
    // location is kept by its address too, so that a frame's many sets
    // neither hash nor build a string.
    struct Known {
        const char* name = nullptr;
        int location = -1;
    };
    static constexpr std::size_t kKnown = 64;
    Known known_[kKnown];
};

}  // namespace platform
