/*
 * Copies the framebuffer into top-down RGBA bytes and writes such bytes as a PNG. Reading needs a
 * current GL context; writing reports failure as text, and an empty string means success.
 */
#include "desktop/Screenshot.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <cstring>

namespace platform {

std::vector<std::uint8_t> Screenshot::read(int width, int height) {
    const auto row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottom_up(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    std::vector<std::uint8_t> out(bottom_up.size());
    // GL delivers the bottom row first, so rows are swapped end for end: with height 3, output row
    // 0 comes from row 2.
    for (int y = 0; y < height; ++y) {
        std::memcpy(&out[static_cast<std::size_t>(y) * row],
                    &bottom_up[static_cast<std::size_t>(height - 1 - y) * row], row);
    }
    // The window's alpha is not part of the picture.
    for (std::size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    return out;
}

std::string Screenshot::write_png(const std::string& path, int width, int height,
                                  const std::vector<std::uint8_t>& rgba) {
    // The PNG writer trusts the dimensions, so a shorter buffer would be read past its end.
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return "screenshot " + path + ": picture size does not match " + std::to_string(width) + "x" +
               std::to_string(height);
    }
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        return "cannot write screenshot " + path;
    }
    return {};
}

}  // namespace platform
