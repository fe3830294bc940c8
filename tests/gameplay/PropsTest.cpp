/*
 * Tests the small moving props one at a time, each in a scene the builder makes on the spot. The
 * builder stores pointers to what it creates in the test's locals, and these stay usable while
 * that scene is loaded. Tests then advance frames or seconds and compare positions, rotations or
 * texture offsets with worked-out values. Changing the time scale separates props that follow game
 * time from the fan, which steps once a frame regardless.
 */
#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "gameplay/Arrow_Script1.h"
#include "gameplay/FanRotate.h"
#include "gameplay/Players_Chase.h"
#include "gameplay/Propeller_Script.h"
#include "gameplay/Texture_change_IM.h"
#include "gameplay/Water_Texture_movement_Script.h"
#include "gameplay/spinloader.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {

using platform::GameObject;
using platform::Quat;
using platform::Scene;
using platform::Vec3;

// Compares what the rotations do to the three unit axes instead of their components, because a
// quaternion and its negative describe the same turn.
void expect_turned(const GameObject& obj, const Vec3& axis, float degrees) {
    const Quat expected = Quat::angle_axis(degrees, axis);
    for (const Vec3& probe : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
        const Vec3 got = obj.transform().local_rotation().rotate(probe);
        const Vec3 want = expected.rotate(probe);
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.y, want.y, 1e-3f);
        EXPECT_NEAR(got.z, want.z, 1e-3f);
    }
}

TEST(Props, PropellerTurnsFiftyDegreesPerSecondOfGameTime) {
    GameObject* blade = nullptr;
    PlayWorld world{[&](Scene& s) {
        blade = &s.create("Propeller");
        blade->add_component<Propeller_Script>();
    }};
    world.seconds(1);
    expect_turned(*blade, Vec3::up(), 50.0f);
    world.engine().time().set_time_scale(0.0f);
    world.seconds(3);
    expect_turned(*blade, Vec3::up(), 50.0f);
    // Half a second at double scale is one second of game time, so the blade gains another 50
    // degrees and reaches 100.
    world.engine().time().set_time_scale(2.0f);
    world.seconds(0.5);
    expect_turned(*blade, Vec3::up(), 100.0f);
}

TEST(Props, FanTurnsByItsStepEveryFrameAboutTheChosenAxisEvenWhenTimeStands) {
    const struct {
        FanRotate::Axis axis;
        Vec3 about;
    } cases[] = {
        {FanRotate::X, Vec3::right()},
        {FanRotate::Y, Vec3::up()},
        {FanRotate::Z, Vec3::forward()},
        {static_cast<FanRotate::Axis>(7), Vec3::right()},
    };
    // The last case holds a value outside the enum and is expected to turn about the X axis.
    for (const auto& c : cases) {
        GameObject* fan = nullptr;
        PlayWorld world{[&](Scene& s) {
            fan = &s.create("Fan");
            auto& rotate = fan->add_component<FanRotate>();
            rotate.speed = 3.0f;
            rotate.RotateAxis = c.axis;
        }};
        world.engine().time().set_time_scale(0.0f);
        // Ten frames of 3 degrees give 30; the twenty shorter frames below add 60 more, making 90,
        // although game time never moves.
        world.frames(10);
        expect_turned(*fan, c.about, 30.0f);
        // Twice the frame rate, twice the turn in the same time.
        world.frames(20, 1.0f / 120.0f);
        expect_turned(*fan, c.about, 90.0f);
    }
}

TEST(Props, ArrowBobsBetweenItsHeightAndMinusNine) {
    GameObject* arrow = nullptr;
    PlayWorld world{[&](Scene& s) {
        arrow = &s.create("Arrow");
        arrow->transform().set_local_position({4, 3, 5});
        arrow->add_component<Arrow_Script1>();
    }};
    // The tween starts in the first frame and moves in that frame already.
    world.seconds(1);
    // One leg takes a second: 3 down to -9 here, and back up to 3 a second later.
    EXPECT_NEAR(arrow->transform().local_position().y, -9.0f, 0.05f);
    world.seconds(1);
    EXPECT_NEAR(arrow->transform().local_position().y, 3.0f, 0.05f);
    world.seconds(20.5);
    // At 22.5 s, eleven full two-second rounds are done and half a leg remains, so the arrow is
    // midway: (3 + -9) / 2 = -3.
    EXPECT_NEAR(arrow->transform().local_position().y, -3.0f, 0.1f);
    EXPECT_FLOAT_EQ(arrow->transform().local_position().x, 4.0f);
    EXPECT_FLOAT_EQ(arrow->transform().local_position().z, 5.0f);
}

TEST(Props, TexturesScrollWithTheGameClockAndStopWithIt) {
    platform::Material* belt = nullptr;
    platform::Material* water = nullptr;
    PlayWorld world{[&](Scene& s) {
        belt = &s.create_material("Belt");
        water = &s.create_material("Water");
        GameObject& a = s.create("Belt");
        a.add_component<platform::MeshRenderer>(platform::MeshShape::Box, belt);
        a.add_component<Texture_change_IM>().scrollSpeed = 0.5f;
        GameObject& b = s.create("Pool");
        b.add_component<platform::MeshRenderer>(platform::MeshShape::Plane, water);
        b.add_component<Water_Texture_movement_Script>();
    }};
    world.seconds(2);
    // Two seconds at speed 0.5 give an offset of 1, applied backwards along x; the water keeps its
    // default speed and moves 2 backwards along y.
    EXPECT_NEAR(belt->main_texture_offset().x, -1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(belt->main_texture_offset().y, 0.0f);
    EXPECT_FLOAT_EQ(water->main_texture_offset().x, 0.0f);
    EXPECT_NEAR(water->main_texture_offset().y, -2.0f, 1e-3f);
    world.engine().time().set_time_scale(0.0f);
    world.seconds(2);
    EXPECT_NEAR(belt->main_texture_offset().x, -1.0f, 1e-3f);
    EXPECT_NEAR(water->main_texture_offset().y, -2.0f, 1e-3f);
}

TEST(Props, ScrollingWithoutAMaterialIsReportedOnceAndHarmless) {
    PlayWorld world{[&](Scene& s) {
        s.create("Bare").add_component<Texture_change_IM>();
        s.create("Dry").add_component<Water_Texture_movement_Script>();
    }};
    world.frames(5);
    const auto errors = world.error_log();
    // Five frames but two errors: one for each prop, not one for each frame, and in the order the
    // props were created.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("'Bare'"), std::string::npos);
    EXPECT_NE(errors[1].find("'Dry'"), std::string::npos);
}

TEST(Props, ChaserKeepsItsStartOffsetThroughFastMovesAndTeleports) {
    GameObject* target = nullptr;
    GameObject* camera = nullptr;
    PlayWorld world{[&](Scene& s) {
        target = &s.create("Child");
        target->transform().set_local_position({1, 0, 1});
        camera = &s.create("Camera");
        camera->transform().set_local_position({1, 5, -7});
        camera->transform().set_local_euler({20, 0, 0});
        camera->add_component<Players_Chase>().player = target;
    }};
    const Quat start_rotation = camera->transform().rotation();
    // Gives the chaser a frame at the starting positions, where its offset is (1, 5, -7) - (1, 0,
    // 1) = (0, 5, -8), before the target moves.
    world.frames(1);
    for (const Vec3& to : {Vec3{3, 0, 4}, Vec3{-500, 20, 1000}, Vec3{0, 0, 0}}) {
        target->transform().set_position(to);
        // The target also turns, to show that the offset stays in world axes and the camera does
        // not turn along.
        target->transform().set_local_euler({0, 90, 0});
        world.frames(1);
        const Vec3 p = camera->transform().position();
        EXPECT_NEAR(p.x, to.x + 0.0f, 1e-3f);
        EXPECT_NEAR(p.y, to.y + 5.0f, 1e-3f);
        EXPECT_NEAR(p.z, to.z - 8.0f, 1e-3f);
    }
    EXPECT_EQ(camera->transform().rotation(), start_rotation);
}

TEST(Props, SpinLoaderAsksForTheWheelScene) {
    spinloader* loader = nullptr;
    // "SpinWheel" is registered as an empty scene, so the request has somewhere to go and shows up
    // as the current scene's name.
    PlayWorld world{[&](Scene& s) { loader = &s.create("Spin").add_component<spinloader>(); }, {"SpinWheel"}};
    loader->loadspin();
    world.frames(1);
    EXPECT_EQ(world.engine().scenes().current_name(), "SpinWheel");
}

}  // namespace
