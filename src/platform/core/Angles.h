#pragma once

#include <cmath>
#include <numbers>

namespace platform {

inline constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// An angle in degrees brought into -180..180.
inline float wrap_degrees(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a - 180.0f;
}

}  // namespace platform
