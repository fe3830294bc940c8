#include "desktop/SkyPass.h"

#include <gtest/gtest.h>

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
    bool covers;
};

class SteepRays : public testing::TestWithParam<FloorCase> {};

// The sky leaves the rays falling more steeply than a quarter down to the
// floor only when the floor is sure to catch every one of them.
TEST_P(SteepRays, AreLeftToAFloorOnlyWhereItCatchesThemAll) {
    const FloorCase& c = GetParam();
    EXPECT_EQ(SkyPass::covers_steep_rays(c.eye, c.top, -c.half, -c.half, c.half, c.half, 0.1f, c.far), c.covers);
}

// From 2 m up such a ray lands within 2 / tan(14.5°), about 7.75 m.
INSTANTIATE_TEST_SUITE_P(
    Floors, SteepRays,
    testing::Values(FloorCase{"wide_floor", {0, 2, 0}, 0.0f, 100.0f, 180.0f, true},
                    FloorCase{"just_wide_enough", {0, 2, 0}, 0.0f, 7.8f, 180.0f, true},
                    FloorCase{"too_small", {0, 2, 0}, 0.0f, 7.7f, 180.0f, false},
                    FloorCase{"eye_near_its_edge", {95, 2, 0}, 0.0f, 100.0f, 180.0f, false},
                    FloorCase{"eye_below_it", {0, -1, 0}, 0.0f, 100.0f, 180.0f, false},
                    FloorCase{"eye_inside_the_near_plane", {0, 0.15f, 0}, 0.0f, 100.0f, 180.0f, false},
                    FloorCase{"beyond_the_far_clip", {0, 50, 0}, 0.0f, 1000.0f, 150.0f, false},
                    FloorCase{"high_up_within_the_far_clip", {0, 30, 0}, 0.0f, 1000.0f, 150.0f, true}),
    [](const testing::TestParamInfo<FloorCase>& info) { return info.param.name; });

}  // namespace
