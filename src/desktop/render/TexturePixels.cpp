/*
 * Computes the grey surface patterns, the cloud noise and the smaller mipmap levels, all on the
 * CPU. Everything random comes from hash(), which depends only on its arguments, so the pictures
 * are the same on every run. noise() blends hashed lattice values, fractal() sums three layers of
 * it, and level() shapes these into a pattern, which make() writes out as bytes.
 */
#include "desktop/render/TexturePixels.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int N = TexturePixels::kSize;
constexpr float kTau = 6.2831853f;

// Mixes the coordinates and seed in unsigned arithmetic, where overflow wraps by definition, and
// scales the low 16 bits to 0..1, both ends included.
float hash(int x, int y, int seed) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Value noise that wraps at the texture edge, so patterns tile.
float noise(float x, float y, int cells, int seed) {
    // Position in lattice cells: with 4 cells over 128 pixels, x = 40 gives 1.25, a quarter of the
    // way into cell 1.
    const float fx = x * static_cast<float>(cells) / N;
    const float fy = y * static_cast<float>(cells) / N;
    const int ix = static_cast<int>(std::floor(fx));
    const int iy = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(ix);
    const float ty = fy - static_cast<float>(iy);
    // The double modulo also brings negative cells into range: of 4 cells, 4 becomes 0 and -1
    // becomes 3. The last cell thus blends into the first.
    auto at = [&](int cx, int cy) { return hash(((cx % cells) + cells) % cells, ((cy % cells) + cells) % cells, seed); };
    // Eases the blend so that its slope is zero at the lattice lines, which hides creases there:
    // 0.25 becomes about 0.156.
    const float sx = tx * tx * (3 - 2 * tx);
    const float sy = ty * ty * (3 - 2 * ty);
    const float a = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
    const float b = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
    return a + (b - a) * sy;
}

float fractal(float x, float y, int seed) {
    // The weights add up to 1, so the sum stays within 0..1. Seeds from seed to seed + 2 are used.
    return 0.5f * noise(x, y, 4, seed) + 0.3f * noise(x, y, 8, seed + 1) + 0.2f * noise(x, y, 16, seed + 2);
}

// Grey level (0..1) of each pattern at pixel (x, y).
float level(TextureKind kind, int x, int y) {
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    switch (kind) {
    case TextureKind::None: return 1.0f;
    // Squares of 32 pixels, four a side: at (40, 10) the indices 1 and 0 add up to an odd number,
    // so the pixel is dark.
    case TextureKind::Checker: return ((x / (N / 4)) + (y / (N / 4))) % 2 == 0 ? 1.0f : 0.72f;
    case TextureKind::Stripes: return (x / (N / 8)) % 2 == 0 ? 1.0f : 0.78f;
    case TextureKind::Water: {
        // Two whole waves cross the tile each way, so the ends meet; the noise shifts their phase
        // by up to 0.35 of a turn.
        const float w = std::sin(kTau * (fx / N * 2 + 0.35f * fractal(fx, fy, 3))) *
                        std::sin(kTau * (fy / N * 2 + 0.35f * fractal(fy, fx, 5)));
        return 0.78f + 0.22f * (0.5f + 0.5f * w);
    }
    case TextureKind::Grass: return 0.72f + 0.2f * fractal(fx, fy, 7) + 0.08f * hash(x, y, 9);
    case TextureKind::Snow: return 0.9f + 0.07f * fractal(fx, fy, 11) + 0.03f * hash(x, y, 12);
    // If the hash spreads evenly, about 6 pixels in 1000 light up, near 100 in the tile.
    case TextureKind::Stars: return hash(x, y, 13) > 0.994f ? 1.0f : 0.08f;
    case TextureKind::Wood: {
        const float ring = std::sin(kTau * (fx / N * 6 + 0.8f * fractal(fx, fy, 17)));
        // Halving x makes the fine grain two pixels wide and one high.
        return 0.74f + 0.14f * ring + 0.08f * hash(x / 2, y, 18);
    }
    case TextureKind::Brick: {
        const int row = y / (N / 8);
        // Odd rows move by 16, half of a 32-pixel brick, so in row 1 a joint falls at x = 16,
        // midway along the bricks of row 0.
        const int shift = (row % 2) * (N / 8);
        const bool mortar_row = y % (N / 8) < 2;
        const bool mortar_col = (x + shift) % (N / 4) < 2;
        if (mortar_row || mortar_col) return 0.95f;
        return 0.68f + 0.12f * hash((x + shift) / (N / 4), row, 19) + 0.06f * fractal(fx, fy, 20);
    }
    case TextureKind::Clouds: {
        // Noise up to 0.45 is clear sky and 0.85 or more full cloud, with a straight ramp between.
        const float c = std::clamp((fractal(fx, fy, 23) - 0.45f) * 2.5f, 0.0f, 1.0f);
        return 0.75f + 0.25f * c;
    }
    }
    return 1.0f;
}

}  // namespace

std::vector<std::uint8_t> TexturePixels::make(TextureKind kind) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(N * N * 4));
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            // The added half rounds to the nearest byte, so 0.72 becomes 184; the clamp keeps the
            // cast in range.
            const auto g = static_cast<std::uint8_t>(std::clamp(level(kind, x, y), 0.0f, 1.0f) * 255.0f + 0.5f);
            std::uint8_t* p = &pixels[static_cast<std::size_t>((y * N + x) * 4)];
            p[0] = p[1] = p[2] = g;
            p[3] = 255;
        }
    }
    return pixels;
}

std::vector<std::uint8_t> TexturePixels::half_size(const std::vector<std::uint8_t>& pixels, int size, int channels) {
    const int half = std::max(1, size / 2);
    // A 1 × 1 picture stays 1 × 1: all four samples fall on its one pixel, and their mean is that
    // pixel unchanged.
    const int step = size > 1 ? 2 : 1;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(half * half * channels));
    const auto at = [&](int x, int y, int c) {
        return static_cast<int>(pixels[static_cast<std::size_t>((y * size + x) * channels + c)]);
    };
    for (int y = 0; y < half; ++y) {
        for (int x = 0; x < half; ++x) {
            const int x0 = x * step, y0 = y * step, x1 = std::min(size - 1, x0 + 1), y1 = std::min(size - 1, y0 + 1);
            for (int c = 0; c < channels; ++c) {
                // Each row's pair halved first, then the two rows, every half
                // rounded up: what Mesa's own mipmap blit gives, to the bit.
                const int upper = (at(x0, y0, c) + at(x1, y0, c) + 1) / 2;
                // Rows of 10, 11 and 20, 20 give 11 and 20, then 16, where the plain mean is
                // 15.25.
                const int lower = (at(x0, y1, c) + at(x1, y1, c) + 1) / 2;
                out[static_cast<std::size_t>((y * half + x) * channels + c)] =
                    static_cast<std::uint8_t>((upper + lower + 1) / 2);
            }
        }
    }
    return out;
}

std::vector<std::uint8_t> TexturePixels::cloud_noise() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(N * N));
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            // The weights add up to 1. The finest layer has 32 cells, each four pixels wide.
            const float v = 0.55f * noise(fx, fy, kCloudCells, 29) + 0.3f * noise(fx, fy, 2 * kCloudCells, 30) +
                            0.15f * noise(fx, fy, 4 * kCloudCells, 31);
            pixels[static_cast<std::size_t>(y * N + x)] = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    return pixels;
}

}  // namespace platform
