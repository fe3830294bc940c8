#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "desktop/TexturePixels.h"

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

}  // namespace
