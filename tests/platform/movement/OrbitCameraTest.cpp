#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "platform/core/Angles.h"
#include "platform/core/Input.h"
#include "platform/movement/OrbitCamera.h"
#include "platform/movement/ThirdPersonController.h"
#include "platform/physics/PhysicsQueries.h"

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
        build = [this](platform::Scene& s) {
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
            if (extra) extra(s);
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
    std::function<void(platform::Scene&)> extra;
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

// The same drag turns the camera by the same angle however it is cut into
// steps, and twice the drag by twice the angle.
TEST_F(Orbiting, EqualDragsTurnByEqualAngles) {
    const struct {
        float units;
        int steps;
    } drags[] = {{200, 1}, {200, 4}, {200, 25}, {400, 10}, {-200, 7}};
    float before = orbit().angle();
    for (const auto& d : drags) {
        for (int i = 0; i < d.steps; ++i) {
            engine.input().queue_look(d.units / static_cast<float>(d.steps), 0.0f);
            steps(1);
        }
        steps(30);
        EXPECT_NEAR(platform::wrap_degrees(orbit().angle() - before), d.units * orbit().degrees_per_unit, 1e-3f)
            << d.units << " units in " << d.steps;
        before = orbit().angle();
    }
}

// A held stick to one side walks the child across the screen; the view does
// not swing round to follow it (which would bend the walk into an arc).
TEST_F(Orbiting, WalkingSidewaysLeavesTheViewWhereItIs) {
    for (const float h : {1.0f, -1.0f}) {
        const Vec3 from = child().transform().position();
        axes(h, 0.15f);
        steps(250);
        axes(0, 0);
        steps(1);
        EXPECT_NEAR(orbit().angle(), 0.0f, 1e-3f) << h;
        const Vec3 moved = child().transform().position() - from;
        EXPECT_GT(moved.x * h, 9.0f) << h;
        EXPECT_NEAR(moved.z, 0.15f * moved.x * h, 0.05f) << h;
    }
}

struct FollowCase {
    const char* name;
    float h, v;
    float heading;  // of the walk, world degrees: where the view comes to look
};

class Following : public Orbiting, public ::testing::WithParamInterface<FollowCase> {};

// Walking away from the camera at a slant, or back toward it, brings the
// view round behind the child; the walk itself stays a straight line.
TEST_P(Following, TheViewComesRoundBehindTheWalkAndTheWalkStaysStraight) {
    const FollowCase& c = GetParam();
    axes(c.h, c.v);
    steps(10);
    EXPECT_NEAR(orbit().angle(), 0.0f, 1e-3f) << "it waits a moment before following";
    const Vec3 early = child().transform().position();
    steps(240);
    EXPECT_NEAR(orbit().angle(), c.heading, 3.0f);
    const Vec3 walked = child().transform().position() - early;
    const float yaw = yaw_of(walked);
    EXPECT_NEAR(platform::wrap_degrees(yaw - c.heading), 0.0f, 0.5f) << "walked along " << yaw;
    // Let go and push up again: the child walks where the camera now looks.
    axes(0, 0);
    steps(2);
    const float settled = orbit().angle();
    const Vec3 at = child().transform().position();
    axes(0, 1);
    steps(25);
    EXPECT_NEAR(platform::wrap_degrees(yaw_of(child().transform().position() - at) - settled), 0.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Walks, Following,
                         ::testing::Values(FollowCase{"UpAndRight", 0.7071f, 0.7071f, 45.0f},
                                           FollowCase{"UpAndLeft", -0.5f, 0.866f, -30.0f},
                                           FollowCase{"Down", 0.02f, -1.0f, 178.85f},
                                           FollowCase{"DownAndLeft", -0.5f, -0.866f, -150.0f}),
                         [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

TEST_F(Orbiting, WalkingStraightOnKeepsThePlayersTurn) {
    orbit().set_angle(-70.0f);
    axes(0, 1);
    steps(200);
    EXPECT_NEAR(orbit().angle(), -70.0f, 1e-3f);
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

namespace {

// A wall across the way between the child and its camera, 3 m behind the child.
class Blocked : public Orbiting {
public:
    void SetUp() override {
        extra = [](platform::Scene& s) {
            auto& wall = s.create("Wall");
            wall.transform().set_local_position({0, 2, -3});
            box(wall, {10, 4, 0.4f});
        };
        Orbiting::SetUp();
    }
    // Nothing solid between the camera and the point it turns round.
    bool child_in_view() {
        const Vec3 eye = camera().transform().position();
        const Vec3 head = child().transform().position() + Vec3{0, 1.5f, 0};
        return !platform::raycast(scene(), eye, head - eye, Vec3::distance(eye, head), 0xffffffffu, &child());
    }
};

TEST_F(Blocked, TheCameraComesInFrontOfAWallAndBackOutWhenItGoes) {
    steps(1);
    const Vec3 at = camera().transform().position();
    EXPECT_GT(at.z, -2.8f + orbit().clearance - 1e-3f) << "in front of the wall's face";
    EXPECT_LT(orbit().reach(), 0.55f);
    EXPECT_TRUE(child_in_view());
    // Along its line of sight: the same look, the child where it was on screen.
    const Vec3 look = camera().transform().forward();
    EXPECT_NEAR(look.dot(start_rotation.rotate(Vec3::forward())), 1.0f, 1e-5f);
    const Vec3 to_child = (child().transform().position() + Vec3{0, 1, 0} - at).normalized();
    EXPECT_NEAR(look.dot(to_child), 1.0f, 1e-3f);
    // Turned side on, nothing is in the way any more; it eases back out.
    orbit().set_angle(90.0f);
    steps(1);
    EXPECT_LT(orbit().reach(), 1.0f) << "not all at once";
    steps(150);
    EXPECT_EQ(orbit().reach(), 1.0f);
    expect_turned(90.0f);
    // Turned back, it comes in again at once.
    orbit().set_angle(0.0f);
    steps(1);
    EXPECT_LT(orbit().reach(), 0.55f);
    EXPECT_TRUE(child_in_view());
}

}  // namespace
