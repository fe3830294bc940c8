/*
 * A colour as four floats, opaque white unless set, compared channel by channel for exact
 * equality.
 */
#pragma once

namespace platform {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr bool operator==(const Color&) const = default;
    // Nothing is clamped: 255 gives 1, 51 gives 0.2, and alpha is already a fraction.
    static constexpr Color rgb(int r8, int g8, int b8, float alpha = 1.0f) {
        return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, alpha};
    }
};

}  // namespace platform
