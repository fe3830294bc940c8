#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Pictures of the window, for --screenshot and the tests.
class Screenshot {
public:
    // RGBA rows of the bound framebuffer, top row first.
    static std::vector<std::uint8_t> read(int width, int height);
    // Writes a PNG; on failure returns a message naming the file.
    static std::string write_png(const std::string& path, int width, int height,
                                 const std::vector<std::uint8_t>& rgba);
};

}  // namespace platform
