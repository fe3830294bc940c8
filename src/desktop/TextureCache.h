#pragma once

#include <cstdint>
#include <map>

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

private:
    std::map<TextureKind, Entry> textures_;
};

}  // namespace platform
