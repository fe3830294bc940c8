/*
 * Turns generated patterns into GL textures when first asked for, keeping each by kind with its
 * mean colour, and makes two sampler objects the same lazy way. Textures made through get() belong
 * to the cache and die with it, whereas a direct caller of upload_mipmapped(), such as SkyPass,
 * owns the id it receives.
 */
#include "desktop/render/TextureCache.h"

#include <GLES3/gl3.h>

#include "desktop/render/GlState.h"
#include "desktop/render/TexturePixels.h"

namespace platform {

TextureCache::~TextureCache() {
    for (const std::uint32_t s : samplers_) {
        if (s != 0) glDeleteSamplers(1, &s);
    }
    for (auto& [kind, entry] : textures_) {
        (void)kind;
        glDeleteTextures(1, &entry.id);
    }
}

std::uint32_t TextureCache::sampler(bool smooth) {
    std::uint32_t& s = samplers_[smooth ? 1 : 0];
    if (s == 0) {
        glGenSamplers(1, &s);
        glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
        glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
        glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    return s;
}

std::uint32_t TextureCache::upload_mipmapped(const std::vector<std::uint8_t>& pixels, int size, int channels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    gl_state::bind_texture(id);
    // Single-channel levels 2 and 1 texels wide have rows that are not multiples of four bytes, so
    // the default alignment would misread them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint internal = channels == 1 ? GL_R8 : GL_RGBA8;
    const GLenum format = channels == 1 ? GL_RED : GL_RGBA;
    std::vector<std::uint8_t> level = pixels;
    // A size of 128 uploads levels 0 to 7, ending at 1×1; mipmapped filtering needs that complete
    // chain.
    for (int l = 0, s = size;; ++l) {
        glTexImage2D(GL_TEXTURE_2D, l, internal, s, s, 0, format, GL_UNSIGNED_BYTE, level.data());
        if (s == 1) break;
        level = TexturePixels::half_size(level, s, channels);
        s /= 2;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // The texture is still bound here, which SkyPass relies on to change its filter afterwards.
    return id;
}

// The reference stays valid as more kinds are added, because std::map never moves its nodes.
const TextureCache::Entry& TextureCache::get(TextureKind kind) {
    auto it = textures_.find(kind);
    if (it != textures_.end()) return it->second;
    const std::vector<std::uint8_t> pixels = TexturePixels::make(kind);
    double sum[3] = {};
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        for (int c = 0; c < 3; ++c) sum[c] += pixels[i + static_cast<std::size_t>(c)];
    }
    // Folding 255 into the divisor brings the mean to 0..1: 16384 white texels sum to 4177920 per
    // channel, giving 1.0.
    const double texels = static_cast<double>(pixels.size() / 4) * 255.0;
    const std::uint32_t id = upload_mipmapped(pixels, TexturePixels::kSize, 4);
    const Entry entry{id, Vec3{static_cast<float>(sum[0] / texels), static_cast<float>(sum[1] / texels),
                               static_cast<float>(sum[2] / texels)}};
    return textures_.emplace(kind, entry).first->second;
}

}  // namespace platform
