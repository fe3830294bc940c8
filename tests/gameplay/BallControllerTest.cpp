/*
 * Steers a BallController with queued keys and axes in a small physics world and checks where the
 * ball and its steering frame end up. BallWorld builds floor, frame and ball in a scene callback
 * and keeps pointers to them. Input only takes effect once the world is advanced, so a test sets
 * it, runs frames or seconds and then compares positions and directions.
 */
#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "gameplay/BallController.h"
#include "platform/core/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using platform::Collider;
using platform::ColliderShape;
using platform::GameObject;
using platform::Key;
using platform::Scene;
using platform::Vec3;

// A ball of radius 0.5 on a wide floor (or above it), steered through `parent`.
struct BallWorld {
    BallController* ball = nullptr;
    GameObject* frame = nullptr;
    platform::Rigidbody* body = nullptr;
    // Declared last because members are initialised in order: the pointers above get their nullptr
    // first, so what the scene callback stores in them while world is constructed is not wiped
    // afterwards.
    PlayWorld world;

    explicit BallWorld(float height = 0.5f)
        : world(
              [this, height](Scene& s) {
                  GameObject& floor = s.create("Floor");
                  // The floor box is 1 high and centred at -0.5, which puts its top at y = 0. A
                  // ball of radius 0.5 at the default height of 0.5 thus starts out touching it.
                  floor.transform().set_local_position({0, -0.5f, 0});
                  floor.add_component<Collider>(ColliderShape::Box, Vec3{100, 1, 100});
                  frame = &s.create("Steering");
                  GameObject& obj = s.create("Ball");
                  obj.transform().set_local_position({0, height, 0});
                  // Layer 2 is outside the mask of 1 set below, so a ground check using that mask
                  // cannot take the ball itself for the floor.
                  obj.add_component<Collider>(ColliderShape::Sphere, Vec3{0.5f, 0, 0}).layer = 2;
                  body = &obj.add_component<platform::Rigidbody>(1.0f);
                  ball = &obj.add_component<BallController>();
                  ball->parent = frame;
                  ball->layerMask = 1;
              },
              {}, true) {}

    // The key goes down in one frame and comes up in the next.
    void tap(Key key) {
        world.engine().input().queue_key(key, true);
        world.frames(1);
        world.engine().input().queue_key(key, false);
        world.frames(1);
    }
    Vec3 position() const { return ball->transform().position(); }
};

void expect_near(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

TEST(BallController, QAndETurnTheSteeringFrameByQuarterTurns) {
    BallWorld w;
    w.world.frames(1);
    expect_near(w.ball->forwardVector, {0, 0, 1});
    w.tap(Key::E);
    const Vec3 right = platform::Quat::angle_axis(90.0f, Vec3::up()).rotate({0, 0, 1});
    expect_near(w.ball->forwardVector, right);
    expect_near(w.frame->transform().forward(), right);
    w.tap(Key::Q);
    expect_near(w.ball->forwardVector, {0, 0, 1});
    // Four quarter turns the same way make a full circle, so the vector must be back at its start
    // within the tolerance, without adding up rounding errors.
    for (int i = 0; i < 4; ++i) w.tap(Key::Q);
    expect_near(w.ball->forwardVector, {0, 0, 1});
    expect_near(w.frame->transform().forward(), {0, 0, 1});
}

TEST(BallController, TheAxesPushAlongTheSteeringFrameWhichFollowsTheBall) {
    BallWorld w;
    w.world.frames(1);
    // Turning first makes the expected push differ from the world's own z axis, so a push that
    // ignored the frame would be noticed.
    w.tap(Key::E);
    const Vec3 start = w.position();
    w.world.engine().input().set_axis("Vertical", 1.0f);
    w.world.seconds(0.5);
    w.world.engine().input().set_axis("Vertical", 0.0f);
    const Vec3 moved = w.position() - start;
    const Vec3 right = platform::Quat::angle_axis(90.0f, Vec3::up()).rotate({0, 0, 1});
    EXPECT_GT(moved.dot(right), 1.0f);
    // The second vector is perpendicular to right: for (1, 0, 0) it is (0, 0, -1). Its dot product
    // with the movement is the sideways drift, which must stay under 0.05.
    EXPECT_LT(std::abs(moved.dot({right.z, 0, -right.x})), 0.05f);
    w.world.frames(1);
    expect_near(w.frame->transform().position(), w.position());
}

TEST(BallController, JumpsFromTheGroundButAJumpAskedInTheAirIsLost) {
    {
        BallWorld w;
        w.world.seconds(0.3);
        EXPECT_TRUE(w.ball->grounded);
        w.tap(Key::Space);
        w.world.frames(6);
        EXPECT_GT(w.position().y, 1.0f);
    }
    {
        // From height 4 the ball's underside is 3.5 above the floor, too far to land within these
        // few frames.
        BallWorld w(4.0f);
        w.world.frames(3);
        EXPECT_FALSE(w.ball->grounded);
        w.tap(Key::Space);
        EXPECT_TRUE(w.ball->inputJump);  // asked; the next physics step decides
        w.world.frames(1);
        // The physics step clears the request although the ball could not jump, so it does not
        // wait for the landing and fire then.
        EXPECT_FALSE(w.ball->inputJump);
        EXPECT_FALSE(w.ball->grounded);
        w.world.seconds(2);  // falls, lands and settles
        EXPECT_TRUE(w.ball->grounded);
        EXPECT_LT(w.position().y, 0.6f);
        EXPECT_LT(w.body->velocity().y, 0.5f);
    }
}

}  // namespace
