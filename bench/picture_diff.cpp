// Compares two pictures (PNG) pixel by pixel at full size: how many pixels
// differ, by how much at most, where, and a few of the first ones; with a
// third name, writes a picture of the differences (the first picture in
// grey, every differing pixel in red, brighter the more it differs). For
// checking that a change to the renderer leaves what the player sees as it
// was:
//   build/bin/picture_diff before.png after.png [differences.png]
// Exit code 0: the same to the bit; 1: they differ; 2: a picture could not
// be read or written, or the sizes differ.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

bool read_png(const char* path, Picture& p) {
    int channels = 0;
    unsigned char* data = stbi_load(path, &p.width, &p.height, &channels, 3);
    if (data == nullptr) {
        std::fprintf(stderr, "picture_diff: %s: %s\n", path, stbi_failure_reason());
        return false;
    }
    p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(argc >= 2 && std::strcmp(argv[1], "--help") == 0 ? stdout : stderr,
                     "usage: picture_diff A.png B.png [DIFFERENCES.png]\n"
                     "Compares two pictures pixel by pixel; exit 0 when they are the same, 1 when not.\n");
        return argc >= 2 && std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
    }
    Picture a, b;
    if (!read_png(argv[1], a) || !read_png(argv[2], b)) return 2;
    if (a.width != b.width || a.height != b.height) {
        std::fprintf(stderr, "picture_diff: %dx%d against %dx%d\n", a.width, a.height, b.width, b.height);
        return 2;
    }
    long differing = 0;
    int largest = 0;
    int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
    long by_size[4] = {};  // differing by 1, 2-3, 4-15, 16 and more (the largest channel)
    std::vector<unsigned char> marked(a.rgb.size());
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 3;
            int most = 0;
            for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(a.rgb[i + c] - b.rgb[i + c]));
            const unsigned char grey = static_cast<unsigned char>((a.rgb[i] + a.rgb[i + 1] + a.rgb[i + 2]) / 6);
            marked[i] = marked[i + 1] = marked[i + 2] = grey;
            if (most == 0) continue;
            if (differing < 8) {
                std::printf("  at %d,%d: %d %d %d against %d %d %d\n", x, y, a.rgb[i], a.rgb[i + 1], a.rgb[i + 2],
                            b.rgb[i], b.rgb[i + 1], b.rgb[i + 2]);
            }
            ++differing;
            largest = std::max(largest, most);
            ++by_size[most == 1 ? 0 : most < 4 ? 1 : most < 16 ? 2 : 3];
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
            marked[i] = static_cast<unsigned char>(std::min(255, 128 + most * 8));
            marked[i + 1] = marked[i + 2] = 0;
        }
    }
    const long pixels = static_cast<long>(a.width) * a.height;
    if (differing == 0) {
        std::printf("the same: %dx%d, every pixel\n", a.width, a.height);
    } else {
        std::printf("%ld of %ld pixels differ (%.4f%%), by at most %d of 255, within x %d..%d, y %d..%d\n", differing,
                    pixels, 100.0 * static_cast<double>(differing) / static_cast<double>(pixels), largest, x0, x1, y0,
                    y1);
        std::printf("  by 1: %ld, 2-3: %ld, 4-15: %ld, 16 or more: %ld\n", by_size[0], by_size[1], by_size[2],
                    by_size[3]);
    }
    if (argc == 4 && stbi_write_png(argv[3], a.width, a.height, 3, marked.data(), a.width * 3) == 0) {
        std::fprintf(stderr, "picture_diff: could not write %s\n", argv[3]);
        return 2;
    }
    return differing == 0 ? 0 : 1;
}
