#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MiniPark.h"
#include "audio/AudioIM.h"
#include "gameplay/Player_Script.h"
#include "platform/audio/AudioSource.h"
#include "platform/movement/ThirdPersonController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

// The same park with a Bullet world: contacts come from the physics step, not
// from the test calling the trigger hooks.
namespace {

using platform::Vec3;

bool logged(MiniPark& park, const std::string& line) {
    const auto log = park.plain_log();
    return std::find(log.begin(), log.end(), line) != log.end();
}

void walk_to(MiniPark& park, const std::string& who, const std::string& where) {
    park.obj(who).transform().set_position(park.obj(where).transform().position());
}

TEST(PhysicsRoad, StandingInARideAreaShowsItsButtonAndWalkingAwayHidesIt) {
    MiniPark park({.selected_gun = 5, .physics = true});
    walk_to(park, "Dummy5", "Horizontal_Jholla_POint_Trigger");
    park.frames(3);
    EXPECT_TRUE(park.active("H_Jhola_In_Button"));
    park.obj("Dummy5").transform().set_position({-60, 0, 60});
    park.frames(3);
    EXPECT_FALSE(park.active("H_Jhola_In_Button"));
}

TEST(PhysicsRoad, AGameEndAreaFailsTheLevelOnlyOnce) {
    MiniPark park({.selected_gun = 1, .physics = true});
    walk_to(park, "Dummy1", "Game_End_Collider_Trigger");
    park.frames(3);
    EXPECT_FLOAT_EQ(park.engine().time().time_scale(), 0.0f);
    EXPECT_TRUE(park.active("Fail_Dialogue"));
    // Play resumes; walking out and back in again does nothing.
    park.engine().time().set_time_scale(1.0f);
    park.obj("Fail_Dialogue").set_active(false);
    park.obj("Dummy1").transform().set_position({-60, 0, 60});
    park.frames(3);
    walk_to(park, "Dummy1", "Game_End_Collider_Trigger");
    park.frames(3);
    EXPECT_FLOAT_EQ(park.engine().time().time_scale(), 1.0f);
    EXPECT_FALSE(park.active("Fail_Dialogue"));
}

TEST(PhysicsRoad, SlidingDownEndsSwimmingInThePool) {
    MiniPark park({.selected_gun = 1, .physics = true});
    park.audio().playHooting(-1);
    walk_to(park, "Dummy1", "Blue_Slide_Entry");
    park.frames(3);
    ASSERT_FALSE(park.active("Dummy1"));
    ASSERT_TRUE(park.active("Blue_Girl_Dummy"));
    EXPECT_TRUE(logged(park, "First One Hitted"));

    // The slide itself is scenery; the dummy drops off its end above the pool.
    platform::GameObject& dummy = park.obj("Blue_Girl_Dummy");
    dummy.transform().set_position(park.obj("Swim_Area_Trigger").transform().position() + Vec3{0, 4, 0});
    park.seconds(2.0);
    EXPECT_TRUE(logged(park, "I'm in swim area"));
    EXPECT_FALSE(dummy.active_self());
    EXPECT_TRUE(park.active("Dummy1"));
    EXPECT_FALSE(park.audio().bgHooting_Source->is_playing());
    // Standing in the pool now, the character takes to the water itself.
    EXPECT_TRUE(logged(park, "In to swim area"));
    EXPECT_TRUE(logged(park, "delayer active"));
    EXPECT_FLOAT_EQ(park.player(1).tp_obj->move_speed_multiplier, Player_Script::kSwimSpeed);
}

}  // namespace
