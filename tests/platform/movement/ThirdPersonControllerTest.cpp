#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "PhysicsFixture.h"
#include "platform/movement/ThirdPersonController.h"
#include "platform/render/Animator.h"

namespace {

using platform::GameObject;
using platform::ThirdPersonController;
using platform::Vec3;

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// A character 1.6 m tall on a 200 m floor whose top is at y = 0, with a
// camera behind it that looks 20 degrees down.
class Walking : public PhysicsFixture {
public:
    // Nothing is built here. The lambda reads camera_yaw, start and extra through `this` when the
    // scene loads, so a test must set them before load(); a later change has no effect on the
    // scene already built.
    void SetUp() override {
        build = [this](platform::Scene& s) {
            auto& floor = s.create("Floor");
            floor.transform().set_local_position({0, -0.5f, 0});
            box(floor, {200, 1, 200});
            auto& cam = s.create("Camera");
            cam.transform().set_local_euler({20, camera_yaw, 0});
            auto& player = s.create("Player");
            player.set_tag("Player");
            player.transform().set_local_position(start);
            // The capsule's centre is half its height up (0.8 of 1.6 m), which puts the object's
            // origin at the feet: position().y is 0 when it stands on the floor.
            player.add_component<platform::Collider>(platform::ColliderShape::Capsule, Vec3{0.3f, 1.6f, 0},
                                                     false, Vec3{0, 0.8f, 0});
            player.add_component<platform::Animator>();
            auto& c = player.add_component<ThirdPersonController>();
            c.camera = &cam;
            // An unset std::function throws when called, so tests without extra scenery have to
            // skip it.
            if (extra) extra(s);
        };
    }
    ThirdPersonController& controller() { return *object("Player").get_component<ThirdPersonController>(); }
    Vec3 position() { return object("Player").transform().position(); }
    // The axes stay as set through the following steps, so one call makes the character walk until
    // axes(0, 0) lets go.
    void axes(float h, float v) {
        engine.input().set_axis("Horizontal", h);
        engine.input().set_axis("Vertical", v);
    }

    float camera_yaw = 0.0f;
    Vec3 start{0, 0, 0};
    std::function<void(platform::Scene&)> extra;
};

struct WalkCase {
    const char* name;
    float camera_yaw;
    float h, v;
    Vec3 expected_direction;  // world, flat, unit
};

// Walking already brings in the gtest Test base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class CameraRelative : public Walking, public ::testing::WithParamInterface<WalkCase> {};

// One second of walking at the base speed (2 m/s) goes 2 m along the camera's
// view, flattened onto the ground, and turns the character that way.
TEST_P(CameraRelative, WalksAlongTheCamerasViewAndFacesTheMotion) {
    const WalkCase& c = GetParam();
    camera_yaw = c.camera_yaw;
    load();
    steps(1);
    const Vec3 from = position();
    axes(c.h, c.v);
    steps(50);
    const Vec3 moved = position() - from;
    // The view must be brought back to unit length after flattening: with the camera pitched 20
    // degrees, an unscaled direction would give 2 * cos(20) = 1.88 m, well outside the tolerance.
    EXPECT_NEAR(moved.x, c.expected_direction.x * 2.0f, 0.01f);
    EXPECT_NEAR(moved.z, c.expected_direction.z * 2.0f, 0.01f);
    EXPECT_NEAR(position().y, 0.0f, 1e-3f);
    const Vec3 facing = object("Player").transform().forward();
    EXPECT_NEAR(facing.x, c.expected_direction.x, 1e-3f);
    EXPECT_NEAR(facing.z, c.expected_direction.z, 1e-3f);
    EXPECT_TRUE(object("Player").get_component<platform::Animator>()->get_bool(ThirdPersonController::kWalkParameter));
    axes(0, 0);
    steps(2);
    EXPECT_FALSE(object("Player").get_component<platform::Animator>()->get_bool(ThirdPersonController::kWalkParameter));
}

const float kHalf = std::sqrt(0.5f);

// Positive yaw turns the view right, from +z toward +x. At -45 the view is (-0.71, 0, 0.71), and
// pulling the stick back negates it. The diagonal stick (1, 1) has length 1.41 but must still
// cover 2 m in total, 1.41 m on each axis.
INSTANTIATE_TEST_SUITE_P(
    Views, CameraRelative,
    ::testing::Values(WalkCase{"ForwardUnturned", 0, 0, 1, {0, 0, 1}},
                      WalkCase{"ForwardCameraTurnedRight", 90, 0, 1, {1, 0, 0}},
                      WalkCase{"ForwardCameraTurnedAround", 180, 0, 1, {0, 0, -1}},
                      WalkCase{"RightCameraTurnedRight", 90, 1, 0, {0, 0, -1}},
                      WalkCase{"BackCameraTurnedLeftHalf", -45, 0, -1, {kHalf, 0, -kHalf}},
                      WalkCase{"DiagonalIsNoFaster", 0, 1, 1, {kHalf, 0, kHalf}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

TEST_F(Walking, TheSpeedMultiplierScalesTheDistance) {
    for (const float multiplier : {1.0f, 1.45f, 5.0f}) {
        load();
        controller().move_speed_multiplier = multiplier;
        steps(1);
        const float from = position().z;
        axes(0, 1);
        steps(50);
        EXPECT_NEAR(position().z - from, 2.0f * multiplier, 0.01f) << multiplier;
        axes(0, 0);
    }
}

TEST_F(Walking, ADisabledOrHiddenControllerDoesNotMove) {
    load();
    steps(1);
    axes(0, 1);
    controller().set_enabled(false);
    steps(10);
    EXPECT_EQ(position(), (Vec3{0, 0, 0}));
    controller().set_enabled(true);
    object("Player").set_active(false);
    steps(10);
    EXPECT_EQ(position(), (Vec3{0, 0, 0}));
    object("Player").set_active(true);
    steps(10);
    // The stick was held all along, so walking resumes by itself: 10 steps at 2 m/s make 0.4 m,
    // and the bound leaves room for a slower first step.
    EXPECT_GT(position().z, 0.3f);
}

TEST_F(Walking, FallsOntoTheFloorAndStaysThere) {
    start = {0, 1.5f, 0};
    load();
    steps(5);
    EXPECT_LT(position().y, 1.5f);
    EXPECT_FALSE(controller().grounded());
    steps(60);
    EXPECT_NEAR(position().y, 0.0f, 1e-4f);
    EXPECT_TRUE(controller().grounded());
    // Two more seconds at rest would show a slow sinking or a bounce that a single reading could
    // miss.
    steps(100);
    EXPECT_NEAR(position().y, 0.0f, 1e-4f);
}

// The lift: a floor on a parent that a tween carries 5 m up over 2 s; the
// character standing on it rides along.
TEST_F(Walking, IsCarriedUpByARisingFloor) {
    start = {20, 0.2f, 0};
    extra = [](platform::Scene& s) {
        auto& lift = s.create("Lift");
        lift.transform().set_local_position({20, 0, 0});
        auto& cabin = s.create("Cabin_Floor", &lift);
        cabin.transform().set_local_position({0, 0.1f, 0});
        box(cabin, {3, 0.2f, 3});
    };
    load();
    steps(5);
    EXPECT_NEAR(position().y, 0.2f, 1e-4f);
    scene().tweens().move_local_y(object("Lift"), 5.0f, 2.0);
    for (int i = 0; i < 50; ++i) {
        steps(1);
        // The lift rises 5 m in 100 steps, 0.05 m a step on average, so the tolerance allows the
        // rider to lag by about one step.
        const float floor_top = object("Lift").transform().position().y + 0.2f;
        ASSERT_NEAR(position().y, floor_top, 0.06f) << "step " << i;
    }
    // With the 50 steps above this makes 2.2 s, past the end of the 2 s tween.
    steps(60);
    EXPECT_NEAR(position().y, 5.2f, 1e-4f);
    EXPECT_TRUE(controller().grounded());
}

TEST_F(Walking, WalksUpARamp) {
    extra = [](platform::Scene& s) {
        auto& ramp = s.create("Ramp");
        ramp.transform().set_local_position({0, 0, 10});
        ramp.transform().set_local_euler({-15, 0, 0});  // rising toward +z
        box(ramp, {4, 0.2f, 12});
    };
    load();
    steps(1);
    axes(0, 1);
    steps(300);  // 6 s: onto the ramp and well up it
    const Vec3 p = position();
    // The slab turns about its centre at z = 10, y = 0, and its top lies 0.1 / cos(15) above that
    // line, measured straight up. It therefore leaves the floor near z = 9.6. The capsule's round
    // bottom touches the slope beside its lowest point, which holds the feet about 0.01 m higher,
    // within the tolerance below.
    const float surface = (p.z - 10.0f) * std::tan(15.0f * kDegToRad) + 0.1f / std::cos(15.0f * kDegToRad);
    EXPECT_GT(p.z, 11.0f);
    EXPECT_NEAR(p.y, surface, 0.03f);
    EXPECT_TRUE(controller().grounded());
}

TEST_F(Walking, StopsAtAWallAndSlidesAlongIt) {
    extra = [](platform::Scene& s) {
        auto& wall = s.create("Wall");
        wall.transform().set_local_position({0, 1.5f, 3});
        box(wall, {20, 3, 0.4f});
    };
    load();
    steps(1);
    axes(0, 1);
    steps(150);
    // Wall face at z = 2.8, capsule radius 0.3.
    EXPECT_NEAR(position().z, 2.5f, 0.05f);
    EXPECT_LT(position().z, 2.5f);
    const float x_before = position().x;
    // Pushing diagonally into the wall, only the sideways part can move it: about 1.41 m in a
    // second, and the wall reaches 10 m to either side.
    axes(1, 1);
    steps(50);
    EXPECT_LT(position().z, 2.5f);
    EXPECT_GT(position().x - x_before, 1.0f);
}

}  // namespace

namespace {

// The stick steers by the view as it stood when it was pushed: a camera that
// turns while the stick is held leaves the walk straight, and the next push
// (or a turn of the stick to a new direction) steers by the view as it is.
TEST_F(Walking, AHeldStickKeepsItsWayWhileTheViewTurns) {
    load();
    steps(1);
    axes(0, 1);
    steps(10);
    auto& cam = object("Camera");
    cam.transform().set_local_euler({20, 90, 0});
    const Vec3 from = position();
    steps(50);
    EXPECT_NEAR(position().x - from.x, 0.0f, 1e-3f);
    EXPECT_NEAR(position().z - from.z, 2.0f, 0.01f);
    // A small wobble of the stick keeps the way it had.
    axes(0.3f, 1);
    steps(1);
    axes(0, 1);
    steps(1);
    EXPECT_NEAR(controller().move_direction().x, 0.0f, 1e-4f);
    // Turned more than a little, the stick steers by the turned view.
    axes(1, 0);
    steps(1);
    EXPECT_NEAR(controller().move_direction().z, -1.0f, 1e-4f) << "right of a view looking +x is -z";
    // Let go and pushed up again: up is where the view looks now.
    axes(0, 0);
    steps(1);
    axes(0, 1);
    steps(1);
    EXPECT_NEAR(controller().move_direction().x, 1.0f, 1e-4f);
    EXPECT_NEAR(controller().stick_degrees(), 0.0f, 1e-4f);
}

struct GlideCase {
    const char* name;
    float width;      // of the box across the walk
    float lean;       // the stick's share to the right
    bool gets_past;   // round it within five seconds
};

class Gliding : public Walking, public ::testing::WithParamInterface<GlideCase> {};

// Walking almost straight at a box 1.5 m ahead: a small one (a tree, a bench,
// the car) is glided round by the side the stick leans to; a long hedge is
// only crept along; straight at anything, the child stops.
TEST_P(Gliding, RoundSmallObstaclesAlongLongOnes) {
    const GlideCase& c = GetParam();
    extra = [&c](platform::Scene& s) {
        auto& block = s.create("Block");
        block.transform().set_local_position({0, 0.5f, 2});
        box(block, {c.width, 1, 1});
    };
    load();
    steps(1);
    axes(c.lean, 1);
    steps(250);
    const Vec3 p = position();
    if (c.gets_past) {
        EXPECT_GT(p.z, 2.0f) << "past the box";
        EXPECT_GT(p.x, 0.0f) << "by the side the stick leans to";
    } else {
        EXPECT_LT(p.z, 1.5f) << "still in front of it";
        // No faster sideways than the stick's lean asks: 2 m/s × lean for 5 s.
        EXPECT_LT(std::fabs(p.x), c.lean * 10.0f + 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, Gliding,
    ::testing::Values(GlideCase{"Trunk", 0.5f, 0.05f, true}, GlideCase{"Bench", 2.0f, 0.05f, true},
                      GlideCase{"Fountain", 6.0f, 0.05f, true}, GlideCase{"Hedge", 30.0f, 0.05f, false},
                      GlideCase{"TrunkHeadOn", 0.5f, 0.0f, false}),
    [](const ::testing::TestParamInfo<GlideCase>& info) { return std::string(info.param.name); });

}  // namespace
