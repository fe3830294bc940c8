#pragma once

#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"

namespace platform {

// Column-major 4×4 matrix, laid out as GLSL expects it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Mat4 identity() { return {}; }
    static Mat4 translation(const Vec3& t);
    static Mat4 scaling(const Vec3& s);
    static Mat4 rotation(const Quat& q);
    // Translation × rotation × scale, the usual object-to-world order.
    static Mat4 trs(const Vec3& t, const Quat& q, const Vec3& s);
    // The world is left-handed (z forward), so view space looks down +z and
    // clip w is the view-space depth.
    static Mat4 perspective(float fov_y_degrees, float aspect, float near_clip, float far_clip);
    static Mat4 view(const Vec3& eye, const Quat& rotation);

    Mat4 operator*(const Mat4& o) const;
    Vec3 transform_point(const Vec3& p) const;   // with perspective divide
    Vec3 transform_vector(const Vec3& v) const;  // no translation
    Mat4 inverse() const;
};

}  // namespace platform
