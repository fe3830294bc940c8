#pragma once

#include <cstdint>
#include <map>

#include "platform/render/Material.h"

namespace platform {

// One mipmapped, repeating GL texture per pattern, made on first use.
class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    std::uint32_t get(TextureKind kind);

private:
    std::map<TextureKind, std::uint32_t> textures_;
};

}  // namespace platform
