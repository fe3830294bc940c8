#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "desktop/render/TexturePixels.h"

namespace {

using platform::TexturePixels;

constexpr int N = TexturePixels::kSize;

int at(const std::vector<std::uint8_t>& p, int x, int y) { return p[static_cast<std::size_t>(y * N + x)]; }

// The sky fetches this noise with wrapping: a seam at the edge would draw a
// straight line through the clouds.
TEST(TexturePixels, CloudNoiseTilesWithoutSeamAndVaries) {
    const std::vector<std::uint8_t> p = TexturePixels::cloud_noise();
    ASSERT_EQ(p.size(), static_cast<std::size_t>(N * N));
    int worst_inner = 0, worst_seam = 0;
    for (int i = 0; i < N; ++i) {
        for (int j = 1; j < N; ++j) {
            worst_inner = std::max(worst_inner, std::abs(at(p, j, i) - at(p, j - 1, i)));
            worst_inner = std::max(worst_inner, std::abs(at(p, i, j) - at(p, i, j - 1)));
        }
        worst_seam = std::max(worst_seam, std::abs(at(p, 0, i) - at(p, N - 1, i)));
        worst_seam = std::max(worst_seam, std::abs(at(p, i, 0) - at(p, i, N - 1)));
    }
    EXPECT_LE(worst_seam, worst_inner);
    const auto [lo, hi] = std::minmax_element(p.begin(), p.end());
    EXPECT_GT(*hi - *lo, 128);  // real contrast, not a flat grey
    EXPECT_EQ(p, TexturePixels::cloud_noise());  // the same sky on every run
}

// Each level down is a quarter of the pixels, each the mean of four, per
// channel, down to a single pixel; halves round up, rows first.
TEST(TexturePixels, HalfSizeTakesTheMeanOfEachFourPerChannel) {
    const std::vector<std::uint8_t> two_by_two = {10, 0, 200, 255, 11, 0, 100, 255,  // upper row
                                                  20, 0, 0, 255, 21, 1, 50, 255};   // lower row
    const std::vector<std::uint8_t> one = TexturePixels::half_size(two_by_two, 2, 4);
    ASSERT_EQ(one.size(), 4u);
    EXPECT_EQ(one[0], 16);   // (11 + 21 + 1) / 2, from 10.5 and 20.5 each rounded up
    EXPECT_EQ(one[1], 1);    // (0 + 1 + 1) / 2
    EXPECT_EQ(one[2], 88);   // (150 + 25 + 1) / 2
    EXPECT_EQ(one[3], 255);  // opaque stays opaque
    std::vector<std::uint8_t> level = TexturePixels::cloud_noise();
    int size = N;
    for (; size > 1; size /= 2) {
        level = TexturePixels::half_size(level, size, 1);
        ASSERT_EQ(level.size(), static_cast<std::size_t>(size / 2 * size / 2));
    }
    // What is left is about the noise's own average (each of the fourteen
    // halvings rounds up, a quarter of a step on the mean).
    const std::vector<std::uint8_t> noise = TexturePixels::cloud_noise();
    double mean = 0;
    for (const std::uint8_t v : noise) mean += v;
    EXPECT_NEAR(level[0], mean / static_cast<double>(noise.size()) + 3.5, 1.5);
}

}  // namespace
