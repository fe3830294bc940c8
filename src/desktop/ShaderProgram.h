#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace platform {

struct Mat4;
struct Vec3;
struct Color;

// A linked GLSL ES 3.00 program. Compile or link errors throw
// std::runtime_error with the driver's message and the stage.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const char* name, const char* vertex_source, const char* fragment_source);
    // With a prelude (the #version line and any #defines) put before both sources.
    ShaderProgram(const char* name, const char* prelude, const char* vertex_source, const char* fragment_source);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Seconds this process has spent compiling and linking programs.
    static double seconds_building();

    void use() const;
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
    std::uint32_t program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace platform
