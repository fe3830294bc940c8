#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Expected.h"

namespace platform {

// Pictures of the window, for --screenshot and the tests.
class Screenshot {
public:
    // RGBA rows of the bound framebuffer, top row first.
    static std::vector<std::uint8_t> read(int width, int height);
    // Writes a PNG; a failure's message names the file.
    static Expected<void> write_png(const std::string& path, int width, int height,
                                    const std::vector<std::uint8_t>& rgba);
};

}  // namespace platform
