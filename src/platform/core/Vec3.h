/*
 * Three floats with component-wise arithmetic, usable in constant expressions apart from what
 * needs a square root. Binary operators return a new vector, while the compound ones change the
 * left side in place.
 */
#pragma once

#include <cmath>

namespace platform {

// Plain 3-vector: x right, y up, z forward; metres.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Compares the floats exactly, with no tolerance, so results reached by different arithmetic
    // may count as unequal.
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec3 scaled(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr float dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    // The order of the operands sets the sign: right × up gives {0, 0, 1}, which is forward, and
    // up × right gives its negative.
    constexpr Vec3 cross(const Vec3& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    float length() const { return std::sqrt(dot(*this)); }
    // A length of 1e-8 or less gives the zero vector instead of dividing by almost nothing; {3, 0,
    // 4} has length 5 and gives {0.6, 0, 0.8}.
    Vec3 normalized() const {
        const float len = length();
        return len > 1e-8f ? *this / len : Vec3{};
    }
    static float distance(const Vec3& a, const Vec3& b) { return (a - b).length(); }

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
};

constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }

}  // namespace platform
