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

    // kSize × kSize single-channel value noise of kNoiseCells cells a side,
    // smoothly interpolated and tiling: one fetch stands in for the four
    // hashes a cloud octave would cost per pixel.
    static constexpr int kNoiseCells = 32;
    static std::vector<std::uint8_t> value_noise();
};

}  // namespace platform
