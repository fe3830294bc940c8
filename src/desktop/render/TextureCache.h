#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/Vec3.h"
#include "platform/render/Material.h"

namespace platform {

// One mipmapped, repeating GL texture per pattern, made on first use.
class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Entry {
        std::uint32_t id = 0;
        Vec3 mean;  // the pattern's average colour, what it blurs to far away
    };
    const Entry& get(TextureKind kind);
    // A sampler for every texture of the cache: smooth (trilinear) or crisp
    // (nearest texel of the nearest mipmap level). Bound to a texture unit,
    // it overrides the texture's own filtering.
    std::uint32_t sampler(bool smooth);

    // A new repeating texture of a square picture (a power of two a side),
    // one or four bytes a pixel, with every mipmap level made here: asking
    // the driver for them would have a software rasteriser compile shaders
    // for its blits on the spot. Linear filtering, nearest mipmap level.
    static std::uint32_t upload_mipmapped(const std::vector<std::uint8_t>& pixels, int size, int channels);

private:
    std::map<TextureKind, Entry> textures_;
    std::uint32_t samplers_[2] = {0, 0};  // crisp, smooth
};

}  // namespace platform
