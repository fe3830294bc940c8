/*
 * Makes a GL texture from generated pixels the first time a pattern is asked for, then hands back
 * the stored name without touching GL. Creating and deleting both need a current GL context.
 */
#include "desktop/TextureCache.h"

#include <GLES3/gl3.h>

#include "desktop/TexturePixels.h"

namespace platform {

TextureCache::~TextureCache() {
    for (auto& [kind, id] : textures_) {
        (void)kind;
        glDeleteTextures(1, &id);
    }
}

std::uint32_t TextureCache::get(TextureKind kind) {
    auto it = textures_.find(kind);
    if (it != textures_.end()) return it->second;
    const std::vector<std::uint8_t> pixels = TexturePixels::make(kind);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, TexturePixels::kSize, TexturePixels::kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // This filter reads mipmaps, so the levels generated above must exist; without them the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    textures_.emplace(kind, id);
    return id;
}

}  // namespace platform
