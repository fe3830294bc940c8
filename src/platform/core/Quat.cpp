/*
 * Builds, combines and applies rotations held as unit quaternions, converting between degrees
 * outside and radians inside. In a product the right-hand factor acts first, and euler() and
 * euler_angles() both depend on that order. rotate() gives a pure rotation only for unit length,
 * which look_rotation() restores before returning.
 */
#include "platform/core/Quat.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

Quat Quat::angle_axis(float degrees, const Vec3& axis) {
    const Vec3 n = axis.normalized();
    // A quaternion stores half the angle: 90 degrees about +y gives w and y of about 0.707 each.
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return Quat{std::cos(half), n.x * s, n.y * s, n.z * s};
}

Quat Quat::euler(float x_deg, float y_deg, float z_deg) {
    return angle_axis(y_deg, Vec3::up()) * angle_axis(x_deg, Vec3::right()) *
           angle_axis(z_deg, Vec3::forward());
}

Quat Quat::look_rotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = forward.normalized();
    // A forward vector without length has no direction to turn to.
    if (f.length() < 1e-6f) return identity();
    Vec3 r = up.cross(f).normalized();
    // With forward along up the cross product vanishes and leaves the roll open, so a fixed right
    // axis settles it.
    if (r.length() < 1e-6f) r = Vec3::right();
    const Vec3 u = f.cross(r);
    // Rotation matrix with columns r, u, f turned into a quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    // The trace equals 4w² - 1, so w is a good divisor only when the trace is positive. Otherwise
    // the branches divide by the component with the largest diagonal entry, which keeps s well
    // away from zero. For a half turn about y the diagonal is -1, 1, -1: the trace is -1, the
    // third branch gets s = 4, and y comes out as 1.
    const float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {0.25f * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {(m21 - m12) / s, 0.25f * s, (m01 + m10) / s, (m02 + m20) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m02 - m20) / s, (m01 + m10) / s, 0.25f * s, (m12 + m21) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25f * s};
    }
    return q.normalized();
}

Quat Quat::operator*(const Quat& o) const {
    return Quat{w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Vec3 Quat::rotate(const Vec3& v) const {
    const Vec3 u{x, y, z};
    // Equals q * v * inverse(q) for a unit quaternion, with two cross products instead of two full
    // quaternion products.
    const Vec3 t = u.cross(v) * 2.0f;
    return v + t * w + u.cross(t);
}

Quat Quat::normalized() const {
    const float len = std::sqrt(w * w + x * x + y * y + z * z);
    // Avoids dividing by a length of almost zero.
    if (len < 1e-12f) return identity();
    return {w / len, x / len, y / len, z / len};
}

Vec3 Quat::euler_angles() const {
    // Inverse of yaw(y) * pitch(x) * roll(z).
    const float sinp = 2.0f * (w * x - y * z);
    // The two terms of the yaw are cos(pitch) times its sine and cosine; taking
    // the pitch from both keeps it exact near straight up and down, where an
    // arcsine loses precision.
    const float yaw_sin = 2.0f * (w * y + x * z);
    const float yaw_cos = 1.0f - 2.0f * (x * x + y * y);
    // hypot is never negative, so pitch stays within -90..90. An input pitch of 100 comes back as
    // 80 with yaw and roll each turned by 180, which is the same rotation.
    const float pitch = std::atan2(sinp, std::hypot(yaw_sin, yaw_cos)) * kRadToDeg;
    const float yaw = std::atan2(yaw_sin, yaw_cos) * kRadToDeg;
    const float roll = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    return {pitch, yaw, roll};
}

}  // namespace platform
