#pragma once

#include "platform/core/Vec3.h"

namespace platform {

// Unit quaternion for rotations; angles at the interface are in degrees.
struct Quat {
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static Quat identity() { return {}; }
    static Quat angle_axis(float degrees, const Vec3& axis);
    // Applied in the order z, then x, then y (roll, pitch, yaw), as a
    // character's heading is usually the outermost turn.
    static Quat euler(float x_deg, float y_deg, float z_deg);
    static Quat euler(const Vec3& deg) { return euler(deg.x, deg.y, deg.z); }
    // Rotation that turns +z to `forward` with +y as close to `up` as possible.
    static Quat look_rotation(const Vec3& forward, const Vec3& up = Vec3::up());

    Quat operator*(const Quat& o) const;
    Vec3 rotate(const Vec3& v) const;
    Quat inverse() const { return {w, -x, -y, -z}; }
    Quat normalized() const;
    Vec3 euler_angles() const;  // degrees, inverse of euler()
    bool operator==(const Quat&) const = default;
};

}  // namespace platform
