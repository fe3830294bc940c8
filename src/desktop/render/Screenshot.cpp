/*
 * Reads the bound framebuffer back into memory and writes such a picture to disk as a PNG. The
 * rows that read returns are tightly packed RGBA, flipped to the order and stride that write_png
 * hands to the encoder. Encoding goes to memory first, so a picture that cannot be encoded never
 * opens, and so never truncates, the target file.
 */
#include "desktop/render/Screenshot.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/SystemReason.h"

namespace platform {

std::vector<std::uint8_t> Screenshot::read(int width, int height) {
    const auto row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottom_up(row * static_cast<std::size_t>(height));
    // Under an alignment of 8, GL would pad the rows of an odd width and overrun the buffer. The
    // setting stays in the context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    std::vector<std::uint8_t> out(bottom_up.size());
    for (int y = 0; y < height; ++y) {
        // GL's row 0 is the bottom one: at height 3, output row 0 comes from row 2.
        std::memcpy(&out[static_cast<std::size_t>(y) * row],
                    &bottom_up[static_cast<std::size_t>(height - 1 - y) * row], row);
    }
    // The window's alpha is not part of the picture.
    for (std::size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    return out;
}

Expected<void> Screenshot::write_png(const std::string& path, int width, int height,
                                     const std::vector<std::uint8_t>& rgba) {
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return Failure{"screenshot " + path + ": picture size does not match " + std::to_string(width) + "x" +
                       std::to_string(height)};
    }
    std::vector<unsigned char> png;
    // The encoder may deliver its output in several pieces, so each is appended.
    const auto collect = [](void* into, void* data, int size) {
        auto& out = *static_cast<std::vector<unsigned char>*>(into);
        const auto* bytes = static_cast<const unsigned char*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(collect, &png, width, height, 4, rgba.data(), width * 4) == 0) {
        return Failure{"cannot write screenshot " + path + ": cannot encode the picture"};
    }
    // Every step checked: a full disk shows only at the flush or the close.
    std::string problem;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        problem = system_reason(errno);
    } else {
        errno = 0;
        const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
        // Saved here because fclose, which must run even after a failed write, can change errno.
        // EIO stands in when the library set no reason.
        const int write_errno = errno;
        errno = 0;
        const bool closed = std::fclose(file) == 0;
        if (!written) {
            problem = system_reason(write_errno != 0 ? write_errno : EIO);
        } else if (!closed) {
            problem = system_reason(errno != 0 ? errno : EIO);
        }
    }
    if (!problem.empty()) return Failure{"cannot write screenshot " + path + ": " + problem};
    return {};
}

}  // namespace platform
