#include "desktop/render/SkyPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using platform::SkyPass;
using platform::Vec3;

struct FloorCase {
    std::string name;
    Vec3 eye;
    float top;
    float half;  // the floor spans -half..half in x and z
    float far;
    std::optional<float> caught;  // rays steeper than this y meet the floor
};

class SteepRays : public testing::TestWithParam<FloorCase> {};

// The sky leaves to a floor the rays that fall steeply enough to meet it
// before its nearest edge and before the far plane, and none when the eye is
// not above it by more than the near plane.
TEST_P(SteepRays, AreLeftToAFloorOnlyWhereItCatchesThemAll) {
    const FloorCase& c = GetParam();
    const std::optional<float> caught =
        SkyPass::steep_rays_caught(c.eye, c.top, -c.half, -c.half, c.half, c.half, 0.1f, c.far);
    ASSERT_EQ(caught.has_value(), c.caught.has_value());
    if (!caught) return;
    EXPECT_NEAR(*caught, *c.caught, 1e-3f);
    // Checked the long way: a ray just steeper lands on the floor within both
    // limits; one a little shallower than the reach goes past a limit.
    const float drop = c.eye.y - c.top;
    const auto lands_at = [&](float y) { return drop * std::sqrt(1.0f - y * y) / -y; };
    const float edge = c.half - std::max(std::fabs(c.eye.x), std::fabs(c.eye.z));
    const auto within = [&](float y) {
        const float side = lands_at(y);
        return side <= edge && std::sqrt(side * side + drop * drop) <= c.far;
    };
    EXPECT_TRUE(within(*caught - 1e-4f));
    EXPECT_FALSE(within(*caught * 0.95f));
}

// From 2 m up over a floor reaching 100 m, the rays steeper than 2 m over
// 99 m sideways (the reach, with a per cent to spare); from 95 m along, only
// 5 m of floor remain; high up, the far plane is the limit.
INSTANTIATE_TEST_SUITE_P(
    Floors, SteepRays,
    testing::Values(FloorCase{"wide_floor", {0, 2, 0}, 0.0f, 100.0f, 180.0f, -2.0f / std::hypot(2.0f, 99.0f)},
                    FloorCase{"small_floor", {0, 2, 0}, 0.0f, 7.7f, 180.0f, -2.0f / std::hypot(2.0f, 0.99f * 7.7f)},
                    FloorCase{"eye_near_its_edge", {95, 2, 0}, 0.0f, 100.0f, 180.0f,
                              -2.0f / std::hypot(2.0f, 0.99f * 5.0f)},
                    FloorCase{"eye_past_its_edge", {101, 2, 0}, 0.0f, 100.0f, 180.0f, std::nullopt},
                    FloorCase{"eye_below_it", {0, -1, 0}, 0.0f, 100.0f, 180.0f, std::nullopt},
                    FloorCase{"eye_inside_the_near_plane", {0, 0.15f, 0}, 0.0f, 100.0f, 180.0f, std::nullopt},
                    FloorCase{"floor_beyond_the_far_clip", {0, 200, 0}, 0.0f, 1000.0f, 150.0f, std::nullopt},
                    FloorCase{"high_up_under_the_far_clip", {0, 50, 0}, 0.0f, 1000.0f, 150.0f,
                              -50.0f / std::hypot(50.0f, 0.99f * std::sqrt(150.0f * 150.0f - 2500.0f))}),
    [](const testing::TestParamInfo<FloorCase>& info) { return info.param.name; });

}  // namespace
