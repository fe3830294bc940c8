#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/core/Input.h"
#include "platform/movement/OrbitCamera.h"
#include "platform/movement/ThirdPersonController.h"

namespace {

using platform::GameObject;
using platform::OrbitCamera;
using platform::Quat;
using platform::Vec3;

// Keeps its start offset to a target, late in every frame: the follow
// camera's own placement, which the orbit turns.
class Follower : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::LateUpdate;
    GameObject* target = nullptr;
    Vec3 offset{};
    void start() override { offset = transform().position() - target->transform().position(); }
    void late_update() override { transform().set_position(target->transform().position() + offset); }
};

const Vec3 kOffset{0, 3, -6};

// A child on a wide floor, its camera 6 m behind and 3 m above looking at
// it, placed by a follower and then turned by the orbit.
class Orbiting : public PhysicsFixture {
public:
    void SetUp() override {
        build = [](platform::Scene& s) {
            auto& floor = s.create("Floor");
            floor.transform().set_local_position({0, -0.5f, 0});
            box(floor, {400, 1, 400});
            auto& child = s.create("Child");
            child.add_component<platform::Collider>(platform::ColliderShape::Capsule, Vec3{0.3f, 1.3f, 0}, false,
                                                    Vec3{0, 0.65f, 0});
            auto& cam = s.create("Camera");
            cam.transform().set_position(kOffset);
            cam.transform().set_rotation(Quat::look_rotation(Vec3{0, 1, 0} - kOffset));
            child.add_component<platform::ThirdPersonController>().camera = &cam;
            cam.add_component<Follower>().target = &child;
            cam.add_component<OrbitCamera>().target = &child;
        };
        load();
        steps(1);
        start_rotation = camera().transform().rotation();
    }
    GameObject& camera() { return object("Camera"); }
    GameObject& child() { return object("Child"); }
    OrbitCamera& orbit() { return *camera().get_component<OrbitCamera>(); }
    void axes(float h, float v) {
        engine.input().set_axis("Horizontal", h);
        engine.input().set_axis("Vertical", v);
    }
    // The camera's offset from the child, as it should be at `degrees` of turn.
    static Vec3 turned(float degrees) { return Quat::angle_axis(degrees, Vec3::up()).rotate(kOffset); }
    void expect_turned(float degrees) {
        const Vec3 offset = camera().transform().position() - child().transform().position();
        const Vec3 want = turned(degrees);
        EXPECT_NEAR(offset.x, want.x, 1e-3f);
        EXPECT_NEAR(offset.y, want.y, 1e-3f);
        EXPECT_NEAR(offset.z, want.z, 1e-3f);
        // Still looking at the child.
        const Vec3 look = camera().transform().forward();
        const Vec3 to_child = (Vec3{0, 1, 0} - want).normalized();
        EXPECT_NEAR(look.dot(to_child), 1.0f, 1e-4f) << "degrees " << degrees;
    }
    static float yaw_of(const Vec3& v) { return std::atan2(v.x, v.z) * 57.29578f; }

    Quat start_rotation;
};

TEST_F(Orbiting, ADragTurnsTheCameraRoundTheChildAndItStaysTurnedWhileTheChildStands) {
    // 360 canvas units of drag to the right: a quarter turn to the right.
    engine.input().queue_look(200.0f, 30.0f);
    engine.input().queue_look(160.0f, -10.0f);
    steps(1);
    EXPECT_NEAR(orbit().angle(), 90.0f, 1e-3f);
    expect_turned(90.0f);
    steps(150);
    EXPECT_NEAR(orbit().angle(), 90.0f, 1e-3f);
    expect_turned(90.0f);
    // A look delta counts once: the frame after, nothing more turns.
    EXPECT_EQ(engine.input().look_x(), 0.0f);
}

TEST_F(Orbiting, QTurnsLeftAndETurnsRightWhileHeld) {
    engine.input().queue_key(platform::Key::Q, true);
    steps(25);  // half a second
    engine.input().queue_key(platform::Key::Q, false);
    steps(1);
    EXPECT_NEAR(orbit().angle(), -50.0f, 2.5f);
    const float after_q = orbit().angle();
    expect_turned(after_q);
    engine.input().queue_key(platform::Key::E, true);
    steps(50);
    engine.input().queue_key(platform::Key::E, false);
    steps(1);
    EXPECT_NEAR(orbit().angle(), after_q + 100.0f, 2.5f);
}

TEST_F(Orbiting, TheJoystickSteersByTheTurnedCamera) {
    orbit().set_angle(90.0f);
    axes(0, 1);
    steps(50);
    const Vec3 at = child().transform().position();
    // Forward on the stick went the camera's new forward: to the right of the start.
    EXPECT_GT(at.x, 1.5f);
    EXPECT_NEAR(at.z, 0.0f, 0.05f);
    // Walking straight away from the camera, it is behind the child already: no unwinding.
    EXPECT_NEAR(orbit().angle(), 90.0f, 1e-3f);
}

TEST_F(Orbiting, WalkingUnwindsTheTurnBackBehindTheChildButNeverPastTheStart) {
    orbit().set_angle(90.0f);
    // Left on the stick: the child walks the camera's left, the start framing's forward.
    axes(-1, 0);
    steps(10);
    EXPECT_GT(orbit().angle(), 80.0f) << "it waits a moment after the player's turn";
    steps(40);
    EXPECT_LT(orbit().angle(), 60.0f) << "walking unwinds the turn";
    EXPECT_GT(orbit().angle(), 0.0f);
    steps(400);
    // Home: the start offset and rotation exactly, though the stick still
    // turns the child further round.
    EXPECT_EQ(orbit().angle(), 0.0f);
    expect_turned(0.0f);
    const Quat r = camera().transform().rotation();
    EXPECT_NEAR(std::fabs(r.w * start_rotation.w + r.x * start_rotation.x + r.y * start_rotation.y +
                          r.z * start_rotation.z),
                1.0f, 1e-6f);
    axes(0, 0);
    steps(50);
    EXPECT_EQ(orbit().angle(), 0.0f);
}

TEST_F(Orbiting, AtRestTheTurnNeverUnwinds) {
    orbit().set_angle(-120.0f);
    steps(300);
    EXPECT_NEAR(orbit().angle(), -120.0f, 1e-3f);
    // A turn past half way round comes out the other side.
    orbit().set_angle(200.0f);
    EXPECT_NEAR(orbit().angle(), -160.0f, 1e-3f);
    expect_turned(-160.0f);
}

}  // namespace
