/*
 * Checks rotations on their own first, then positions, turns and scales passed down from a parent
 * to a child. Quaternions are judged by where they send the axes and not by their components,
 * since a quaternion and its negative are the same turn. The transform tests share a parent that
 * is moved, turned and scaled, so that a missing or misplaced step in the conversion changes the
 * result.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "TestName.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quat.h"

namespace {

using platform::Quat;
using platform::Vec3;

// Compares each coordinate within 1e-4, because the sines and cosines behind the values are
// rounded. The text says which check failed.
void expect_near(const Vec3& got, const Vec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}

// Euler holds pitch in x, yaw in y and roll in z. The other three are the directions in which the
// turned axes must point.
struct TurnCase {
    Vec3 euler;  // degrees
    Vec3 forward;
    Vec3 right;
    Vec3 up;
};

class Turns : public ::testing::TestWithParam<TurnCase> {};

// +z forward, +x right, +y up; a yaw of 90 degrees faces +x, a pitch of 90
// faces down.
TEST_P(Turns, TurnTheAxesAsExpectedAndReadBack) {
    const TurnCase c = GetParam();
    const Quat q = Quat::euler(c.euler);
    expect_near(q.rotate(Vec3::forward()), c.forward, "forward");
    expect_near(q.rotate(Vec3::right()), c.right, "right");
    expect_near(q.rotate(Vec3::up()), c.up, "up");
    // The angles themselves are not compared, as different triples can give the same turn: at a
    // pitch of 90 degrees, yaw and roll act about the same line. Two axes are enough to fix a
    // rotation.
    const Quat again = Quat::euler(q.euler_angles());
    expect_near(again.rotate(Vec3::forward()), c.forward, "euler_angles() inverts euler()");
    expect_near(again.rotate(Vec3::up()), c.up, "euler_angles() inverts euler()");
}

INSTANTIATE_TEST_SUITE_P(
    Axes, Turns,
    ::testing::Values(TurnCase{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                      TurnCase{{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                      TurnCase{{0, 180, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
                      TurnCase{{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                      TurnCase{{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
                      TurnCase{{30, 45, 0}, {0.612372f, -0.5f, 0.612372f}, {0.707107f, 0, -0.707107f},
                               {0.353553f, 0.866025f, 0.353553f}}),
    [](const ::testing::TestParamInfo<TurnCase>& info) {
        const Vec3& e = info.param.euler;
        return "euler_" + test_name_part(e.x) + "_" + test_name_part(e.y) + "_" + test_name_part(e.z);
    });

TEST(Quat, LookRotationFacesTheDirectionWithUpKeptUp) {
    // Two of the directions are not of unit length, hence the normalizing before the comparison.
    // None is vertical, where keeping up upward would be impossible.
    for (const Vec3 dir : {Vec3{1, 0, 0}, Vec3{0, 0, -1}, Vec3{1, 0, 1}, Vec3{-3, 1, 2}}) {
        const Quat q = Quat::look_rotation(dir);
        expect_near(q.rotate(Vec3::forward()), dir.normalized(), "forward");
        EXPECT_NEAR(q.rotate(Vec3::right()).y, 0.0f, 1e-4) << "no roll";
        EXPECT_GT(q.rotate(Vec3::up()).y, 0.0f);
    }
}

class TransformTest : public EngineFixture {
protected:
    void SetUp() override {
        set_scenes({{"S", [this](platform::Scene& s) {
                         parent = &s.create("Parent");
                         child = &s.create("Child", parent);
                         // The yaw of 90 degrees sends the parent's +x to the world's -z and its
                         // +z to the world's +x. The expected values below follow from that.
                         parent->transform().set_local_position({1, 2, 3});
                         parent->transform().set_local_euler({0, 90, 0});
                         parent->transform().set_local_scale({2, 2, 2});
                         child->transform().set_local_position({1, 0, 0});
                     }}});
        load("S");
    }
    platform::Transform& p() { return parent->transform(); }
    platform::Transform& c() { return child->transform(); }
    platform::GameObject* parent = nullptr;
    platform::GameObject* child = nullptr;
};

TEST_F(TransformTest, WorldValuesComeThroughTheParent) {
    // Scale comes first, then the turn, then the move: (1, 0, 0) becomes (2, 0, 0), then (0, 0,
    // -2), then (1, 2, 1).
    expect_near(c().position(), {1, 2, 1}, "scaled by 2, turned to -z, moved by the parent");
    expect_near(c().forward(), {1, 0, 0}, "the parent's turn");
    expect_near(c().lossy_scale(), {2, 2, 2}, "scale");
    p().set_local_position({0, 0, 0});
    expect_near(c().position(), {0, 0, -2}, "a moved parent takes the child along at once");
}

TEST_F(TransformTest, SettingWorldValuesUnderAParentReadsThemBack) {
    c().set_position({4, -1, 7});
    expect_near(c().position(), {4, -1, 7}, "position");
    // The same steps undone in reverse: taking away the parent's position leaves (3, -3, 4),
    // turning back gives (-4, -3, 3), and halving gives (-2, -1.5, 1.5).
    expect_near(c().local_position(), {-2, -1.5f, 1.5f}, "in the parent's frame");
    // Each turn from here on starts from the one before, so the order of these checks matters.
    // This one has to cancel the parent's yaw to face the world's +z.
    c().set_rotation(Quat::euler(0, 0, 0));
    expect_near(c().forward(), {0, 0, 1}, "world rotation");
    c().rotate_world(Vec3::up(), 90);
    expect_near(c().forward(), {1, 0, 0}, "turned about the world's up");
    c().rotate_local(Vec3::right(), 90);
    expect_near(c().forward(), {0, -1, 0}, "pitched about its own right");
    const Vec3 world = c().transform_point({0.5f, 1, -2});
    expect_near(c().inverse_transform_point(world), {0.5f, 1, -2}, "there and back");
}

}  // namespace
