/*
 * Checks how a figure's pose is chosen, how its parts lie in that pose, and how the quality levels
 * are ordered. The pose tests feed animator parameters and a measured speed to pose_for and
 * compare the one pose that comes out. The shape tests ask for the part list of a pose at a given
 * time and measure the centres and sizes in it, in a space where a standing figure's feet are near
 * y = -0.5. The last test uses no figure and compares quality profiles by level.
 */
#include <gtest/gtest.h>

#include "desktop/render/CharacterFigure.h"
#include "desktop/render/QualityProfile.h"
#include "platform/render/Animator.h"

using namespace platform;

namespace {

// One row of the pose table: speed_param goes into the animator's Speed, while measured is handed
// to pose_for beside the animator.
struct PoseCase {
    const char* name;
    std::vector<std::pair<const char*, bool>> bools;
    float speed_param;
    float measured;
    CharacterPose expected;
};

class Poses : public testing::TestWithParam<PoseCase> {};

TEST_P(Poses, FollowTheAnimatorFirstAndTheMotionElse) {
    const PoseCase& c = GetParam();
    Animator a;
    a.declare_pose("Walk", AnimatorPose::Walk);
    a.declare_pose("Swim_Area", AnimatorPose::Swim);
    a.declare_pose("Slide", AnimatorPose::Slide);
    a.declare_pose("Wave", AnimatorPose::Wave);
    a.declare_speed("Speed");
    for (const auto& [name, on] : c.bools) a.set_bool(name, on);
    // A row with 0 leaves Speed unset, so it covers an animator whose speed was never written.
    if (c.speed_param != 0.0f) a.set_float("Speed", c.speed_param);
    EXPECT_EQ(CharacterFigure::pose_for(&a, c.measured), c.expected);
}

// Together the rows rank Swim over Slide, Slide over Walk and Wave over Walk; none sets Wave
// against Swim or Slide.
INSTANTIATE_TEST_SUITE_P(
    Cases, Poses,
    testing::Values(PoseCase{"standing", {}, 0, 0, CharacterPose::Idle},
                    PoseCase{"moving", {}, 0, 2.0f, CharacterPose::Walk},
                    PoseCase{"speed_parameter", {}, 1.0f, 0, CharacterPose::Walk},
                    PoseCase{"walk_bool", {{"Walk", true}}, 0, 0, CharacterPose::Walk},
                    PoseCase{"undeclared_bool_is_no_pose", {{"isSliding", true}}, 0, 0, CharacterPose::Idle},
                    PoseCase{"sliding_wins_over_walking", {{"Walk", true}, {"Slide", true}}, 0, 0,
                             CharacterPose::Slide},
                    PoseCase{"swimming_wins_over_moving", {{"Swim_Area", true}}, 0, 3.0f, CharacterPose::Swim},
                    PoseCase{"swim_off", {{"Swim_Area", false}}, 0, 0, CharacterPose::Idle},
                    PoseCase{"sliding", {{"Slide", true}}, 0, 5.0f, CharacterPose::Slide},
                    PoseCase{"swimming_wins_over_sliding", {{"Slide", true}, {"Swim_Area", true}}, 0, 0,
                             CharacterPose::Swim},
                    PoseCase{"waving", {{"Wave", true}}, 0, 0, CharacterPose::Wave},
                    PoseCase{"waving_wins_over_walking", {{"Wave", true}, {"Walk", true}}, 0, 2.0f,
                             CharacterPose::Wave}),
    [](const testing::TestParamInfo<PoseCase>& info) { return info.param.name; });

TEST(CharacterFigure, WithoutAnAnimatorOnlyTheMotionCounts) {
    EXPECT_EQ(CharacterFigure::pose_for(nullptr, 0.1f), CharacterPose::Idle);
    EXPECT_EQ(CharacterFigure::pose_for(nullptr, 1.0f), CharacterPose::Walk);
    EXPECT_EQ(CharacterFigure::pose_for(nullptr, 4.0f, -3.0f), CharacterPose::Slide);  // down a slide
    EXPECT_EQ(CharacterFigure::pose_for(nullptr, 0.2f, -3.0f), CharacterPose::Idle);   // straight down: a drop
    EXPECT_EQ(CharacterFigure::pose_for(nullptr, 2.0f, 1.5f), CharacterPose::Walk);    // uphill
}

// Takes each part's centre minus half its height: a centre at -0.45 with height 0.1 reaches -0.5.
// An empty list gives the starting value, 1.
float lowest_point(const std::vector<FigurePart>& parts) {
    float lowest = 1.0f;
    for (const auto& p : parts) lowest = std::min(lowest, p.position.y - p.size.y * 0.5f);
    return lowest;
}

// Compares centres, not top edges, so a part's height does not count here.
float highest_part(const std::vector<FigurePart>& parts) {
    float high = -1.0f;
    for (const auto& p : parts) high = std::max(high, p.position.y);
    return high;
}

TEST(CharacterFigure, PosesChangeTheShape) {
    const auto idle = CharacterFigure::parts(CharacterPose::Idle, 0.0f);
    const auto swim = CharacterFigure::parts(CharacterPose::Swim, 0.0f);
    // Standing, the figure fills its box from the feet up; swimming it lies flat.
    EXPECT_NEAR(lowest_point(idle), -0.5f, 0.05f);
    EXPECT_LT(highest_part(swim), highest_part(idle) - 0.2f);
    // Walking swings the legs back and forth over a stride.
    const auto a = CharacterFigure::parts(CharacterPose::Walk, 0.17f);
    // The two times must fall at different points of the stride; a whole stride apart the legs
    // would match and no swing would show.
    const auto b = CharacterFigure::parts(CharacterPose::Walk, 0.52f);
    EXPECT_GT(std::abs(a[0].position.z - b[0].position.z), 0.05f);
}

// Waving: the right hand goes up beside the head and sways to and fro; the
// left stays down, the feet on the ground. In trousers a figure is its legs
// and shoes, body, left and right arm, then its head.
TEST(CharacterFigure, AWavingChildRaisesOneHandAndMovesIt) {
    // These are positions in the part list: two legs, two shoes and the body take 0 to 4. A part
    // added before the head shifts them, and the checks below would then measure the wrong parts.
    constexpr std::size_t kLeftArm = 5, kRightArm = 6, kHead = 7;
    const auto a = CharacterFigure::parts(CharacterPose::Wave, 0.0f);
    const auto b = CharacterFigure::parts(CharacterPose::Wave, 0.13f);
    EXPECT_GT(a[kRightArm].position.y, a[kHead].position.y - 0.1f);
    EXPECT_LT(a[kLeftArm].position.y, 0.15f);
    EXPECT_GT(std::abs(a[kRightArm].position.x - b[kRightArm].position.x), 0.02f);
    EXPECT_NEAR(lowest_point(a), -0.5f, 0.06f);
}

TEST(QualityProfile, HigherLevelsNeverCostLessAndOutOfRangeLevelsClamp) {
    for (int level = 1; level < 6; ++level) {
        const auto& lo = QualityProfile::for_level(level - 1);
        const auto& hi = QualityProfile::for_level(level);
        EXPECT_GE(hi.resolution_scale, lo.resolution_scale);
        EXPECT_GE(hi.msaa_samples, lo.msaa_samples);
        EXPECT_GE(hi.draw_distance, lo.draw_distance);
        // The cast compares enumerator values, so the shadow settings have to be declared from
        // cheapest to dearest.
        EXPECT_GE(static_cast<int>(hi.shadows), static_cast<int>(lo.shadows));
    }
    // Comparing addresses shows that an out-of-range level yields the very same profile object as
    // the nearest end, not an equal copy.
    EXPECT_EQ(&QualityProfile::for_level(-3), &QualityProfile::for_level(0));
    EXPECT_EQ(&QualityProfile::for_level(99), &QualityProfile::for_level(5));
    EXPECT_STREQ(QualityProfile::for_level(5).name, "Fantastic");
}

}  // namespace
