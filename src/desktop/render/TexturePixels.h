#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Material.h"

namespace platform {

// The game ships no images: every surface pattern is made here, as grey
// levels (RGBA, tileable) that the material's colour tints, so one pattern
// serves the sunny, snow and night looks alike.
class TexturePixels {
public:
    static constexpr int kSize = 128;
    // kSize × kSize RGBA bytes; None gives plain white.
    static std::vector<std::uint8_t> make(TextureKind kind);

    // kSize × kSize single-channel cloud noise that tiles: three octaves of
    // smooth value noise, kCloudCells, twice and four times as many cells a
    // side, weighted 0.55, 0.3 and 0.15. One fetch stands in for the twelve
    // hashes the three octaves would cost per pixel.
    static constexpr int kCloudCells = 8;
    static std::vector<std::uint8_t> cloud_noise();

    // The next mipmap level of a square picture of `size` (a power of two)
    // with `channels` bytes a pixel: each pixel the mean of four, rounded as
    // a software rasteriser's own mipmaps are.
    static std::vector<std::uint8_t> half_size(const std::vector<std::uint8_t>& pixels, int size, int channels);
};

}  // namespace platform
