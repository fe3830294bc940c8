/*
 * Checks the timed movement of a lift cabin and of two kinds of sliding doors. The tests call the
 * trigger handlers directly, without any physical contact, advance the world by seconds and read
 * local positions on the way and at the end. A movement takes a fixed time whatever its distance:
 * 20 seconds up, 14 down, one for a door leaf, and a new movement starts from wherever the last
 * one was interrupted. The door tests are one template, run once per door class.
 */
#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "gameplay/Lift_Lower_Door_Script.h"
#include "gameplay/Lift_Up_Taker.h"
#include "gameplay/Upper_Destination_Collider.h"
#include "platform/physics/Collider.h"

namespace {

using platform::Collider;
using platform::ColliderShape;
using platform::GameObject;
using platform::Scene;
using platform::Vec3;

// A cabin at local (2, 0, 3) that travels between y 0 and y 12, and two visitors.
struct LiftWorld {
    Lift_Up_Taker* lift = nullptr;
    GameObject* cabin = nullptr;
    Collider* player = nullptr;
    Collider* other = nullptr;
    PlayWorld world{[this](Scene& s) {
        cabin = &s.create("Up_Taker");
        // x and z are not zero, so a movement that overwrote the whole position instead of the
        // height would show.
        cabin->transform().set_local_position({2, 0, 3});
        GameObject& area = s.create("Lift_Up_Taker_Obj");
        area.add_component<Collider>(ColliderShape::Box, Vec3{2, 2, 2}, true);
        lift = &area.add_component<Lift_Up_Taker>();
        lift->Up_Taker = cabin;
        lift->up_Max_Value = 12.0f;
        lift->Down_Max_Value = 0.0f;
        GameObject& child = s.create("Child");
        child.set_tag("Player");
        player = &child.add_component<Collider>(ColliderShape::Capsule, Vec3{0.3f, 1.2f, 0});
        GameObject& ball = s.create("Ball");
        ball.set_tag("Untagged");
        other = &ball.add_component<Collider>(ColliderShape::Sphere, Vec3{0.3f, 0, 0});
    }};
    float y() const { return cabin->transform().local_position().y; }
};

TEST(Lift, CharacterSendsCabinUpOverTwentySecondsAndLogs) {
    LiftWorld w;
    w.lift->on_trigger_enter(*w.player);
    EXPECT_TRUE(w.world.logged("Move_Up"));
    w.world.seconds(10);
    // Half of 20 s gives half of 12 m. The cabin climbs 0.6 m/s, or 0.01 m per frame, so the
    // tolerance allows about five frames.
    EXPECT_NEAR(w.y(), 6.0f, 0.05f);
    w.world.seconds(10);
    EXPECT_FLOAT_EQ(w.y(), 12.0f);
    // Only the height changes.
    EXPECT_FLOAT_EQ(w.cabin->transform().local_position().x, 2.0f);
    EXPECT_FLOAT_EQ(w.cabin->transform().local_position().z, 3.0f);
    // Running on past the end shows that the cabin stays at the top and does not overshoot.
    w.world.seconds(5);
    EXPECT_FLOAT_EQ(w.y(), 12.0f);
}

TEST(Lift, AnythingButTheCharacterLeavesItAlone) {
    LiftWorld w;
    // The lower-case player shows that the tag must match in case too.
    for (const char* tag : {"Untagged", "player", "Car", "Swim_Area"}) {
        w.other->game_object().set_tag(tag);
        w.lift->on_trigger_enter(*w.other);
    }
    w.world.seconds(2);
    EXPECT_FLOAT_EQ(w.y(), 0.0f);
    EXPECT_FALSE(w.world.logged("Move_Up"));
}

TEST(Lift, DownTakerReturnsInFourteenSecondsWithoutLog) {
    LiftWorld w;
    w.lift->on_trigger_enter(*w.player);
    w.world.seconds(20);
    // The way up has logged already, so the count of lines is compared rather than the presence of
    // one.
    const auto lines_before = w.world.plain_log().size();
    w.lift->Down_Taker();
    w.world.seconds(7);
    EXPECT_NEAR(w.y(), 6.0f, 0.05f);
    w.world.seconds(7);
    EXPECT_FLOAT_EQ(w.y(), 0.0f);
    EXPECT_EQ(w.world.plain_log().size(), lines_before);
}

TEST(Lift, ReenteringOnTheWayDownTurnsItUpFromWhereItIs) {
    LiftWorld w;
    w.lift->on_trigger_enter(*w.player);
    w.world.seconds(20);
    w.lift->Down_Taker();
    w.world.seconds(7);  // half way down, at 6
    w.lift->on_trigger_enter(*w.player);
    w.world.seconds(10);  // 6 m left to climb in 20 s
    // The climb restarts with its full 20 s for the remaining 6 m, at 0.3 m/s: 6 + 3 = 9 after ten
    // seconds. At the first climb's 0.6 m/s it would be at the top by now.
    EXPECT_NEAR(w.y(), 9.0f, 0.05f);
    w.world.seconds(10);
    EXPECT_FLOAT_EQ(w.y(), 12.0f);
}

TEST(Lift, DownTakerAtTheBottomMovesNothing) {
    LiftWorld w;
    w.lift->Down_Taker();
    for (int i = 0; i < 4; ++i) {
        w.world.seconds(1);
        EXPECT_FLOAT_EQ(w.y(), 0.0f);
    }
}

TEST(Lift, LeavingTheAreaDoesNotStopTheCabin) {
    LiftWorld w;
    w.lift->on_trigger_enter(*w.player);
    w.world.seconds(5);
    // At 5 s the cabin is near 3 m; the other 15 s complete the climb already begun.
    w.lift->on_trigger_exit(*w.player);
    w.world.seconds(15);
    EXPECT_FLOAT_EQ(w.y(), 12.0f);
}

// Both door pairs behave alike: each test runs for both.
template <class Doors>
class LiftDoors : public ::testing::Test {
protected:
    Doors* doors = nullptr;
    GameObject* right = nullptr;
    GameObject* left = nullptr;
    Collider* player = nullptr;
    Collider* other = nullptr;
    PlayWorld world{[this](Scene& s) {
        GameObject& area = s.create("Doors");
        area.add_component<Collider>(ColliderShape::Box, Vec3{3, 3, 3}, true);
        right = &s.create("Right_Door", &area);
        left = &s.create("Left_Door", &area);
        // Closed leaves stand at x 0.5 and -0.5, the closing values below, so the doors start
        // shut.
        right->transform().set_local_position({0.5f, 1.0f, 0.2f});
        left->transform().set_local_position({-0.5f, 1.0f, 0.2f});
        // The fixture is compiled for each door class, so both must keep these field names and
        // handlers.
        doors = &area.add_component<Doors>();
        doors->Right_Door = right;
        doors->Left_Door = left;
        doors->right_Door_Value = 1.5f;
        doors->left_Door_Value = -1.5f;
        doors->right_Door_Closing_Value = 0.5f;
        doors->left_Door_Closing_Value = -0.5f;
        GameObject& child = s.create("Child");
        child.set_tag("Player");
        player = &child.add_component<Collider>(ColliderShape::Capsule, Vec3{0.3f, 1.2f, 0});
        GameObject& cart = s.create("Cart");
        cart.set_tag("Car");
        other = &cart.add_component<Collider>(ColliderShape::Box, Vec3{1, 1, 1});
    }};
    float rx() const { return right->transform().local_position().x; }
    float lx() const { return left->transform().local_position().x; }
};

using DoorKinds = ::testing::Types<Lift_Lower_Door_Script, Upper_Destination_Collider>;
TYPED_TEST_SUITE(LiftDoors, DoorKinds);

TYPED_TEST(LiftDoors, OpenInOneSecondAndCloseWhenTheCharacterLeaves) {
    // In a test of a class template the fixture's members belong to a dependent base, hence this->
    // throughout.
    this->doors->on_trigger_enter(*this->player);
    this->world.seconds(0.5);
    EXPECT_NEAR(this->rx(), 1.0f, 0.02f);
    EXPECT_NEAR(this->lx(), -1.0f, 0.02f);
    this->world.seconds(0.5);
    EXPECT_FLOAT_EQ(this->rx(), 1.5f);
    EXPECT_FLOAT_EQ(this->lx(), -1.5f);
    for (GameObject* leaf : {this->right, this->left}) {
        EXPECT_FLOAT_EQ(leaf->transform().local_position().y, 1.0f);
        EXPECT_FLOAT_EQ(leaf->transform().local_position().z, 0.2f);
    }
    this->doors->on_trigger_exit(*this->player);
    this->world.seconds(1);
    EXPECT_FLOAT_EQ(this->rx(), 0.5f);
    EXPECT_FLOAT_EQ(this->lx(), -0.5f);
}

TYPED_TEST(LiftDoors, LeavingHalfWayClosesFromWhereTheLeavesAre) {
    this->doors->on_trigger_enter(*this->player);
    this->world.seconds(0.5);
    this->doors->on_trigger_exit(*this->player);
    this->world.seconds(0.5);
    // Closing takes a full second from where the leaf is: from 1.0 to 0.5, half way is 0.75.
    EXPECT_NEAR(this->rx(), 0.75f, 0.02f);
    EXPECT_NEAR(this->lx(), -0.75f, 0.02f);
    this->world.seconds(0.5);
    EXPECT_FLOAT_EQ(this->rx(), 0.5f);
    EXPECT_FLOAT_EQ(this->lx(), -0.5f);
}

TYPED_TEST(LiftDoors, OtherCollidersNeitherOpenNorClose) {
    this->doors->on_trigger_enter(*this->other);
    this->world.seconds(1);
    EXPECT_FLOAT_EQ(this->rx(), 0.5f);
    // The doors are opened first, since an exit by the cart could not show anything on shut doors.
    this->doors->on_trigger_enter(*this->player);
    this->world.seconds(1);
    this->doors->on_trigger_exit(*this->other);
    this->world.seconds(1);
    EXPECT_FLOAT_EQ(this->rx(), 1.5f);
    EXPECT_FLOAT_EQ(this->lx(), -1.5f);
}

}  // namespace
