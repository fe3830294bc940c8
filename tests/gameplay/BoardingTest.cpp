/*
 * Checks how the play controller boards and leaves its four rides in the small park that MiniPark
 * builds. A table pairs each ride's get-in and get-out handlers with the names of the objects they
 * switch, so the first three tests run the same steps over every row. The later tests follow the
 * car, the pendulum swing and the horse ride one at a time, through finger taps, reported trigger
 * contacts or direct handler calls. Each test builds parks of its own, and the store key
 * "Selected_Gun" decides which character a handler acts on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MiniPark.h"
#include "gameplay/Game_Play_IM.h"
#include "gameplay/Player_Script.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/KeyValueStore.h"

namespace {

using platform::Vec3;

// Holds member function pointers, so a loop can call any ride's handlers on whichever controller
// the current park has. The strings are object names that MiniPark::obj must find exactly once.
struct Ride {
    const char* name;
    void (Game_Play_IM::*get_in)();
    void (Game_Play_IM::*get_out)();
    const char* camera;
    // For the car this is the whole canvas that carries the exit button; for the other rides it is
    // the get-out button itself.
    const char* shown_while_riding;  // the get-out control
    // The object whose world position the rider must have after getting out.
    const char* put_back_point;
    const char* in_button;
};

const Ride kRides[] = {
    {"car", &Game_Play_IM::Get_In_Pressed, &Game_Play_IM::Exit_Button_Pressed, "Car_Camera", "Car_Controls_Canvas",
     "Car_Exit_Point", "Get_In_Button"},
    {"horizontal swing", &Game_Play_IM::Horizontal_Jhoola_Get_In_Pressed,
     &Game_Play_IM::Horizontal_Jhoola_Get_Out_Pressed, "H_Jhola_Camera", "H_Jhola_Out_Button",
     "Horizontal_Jholla_Exit_Point", "H_Jhola_In_Button"},
    {"pendulum swing", &Game_Play_IM::Peengh_Jhoola_Ger_In_Pressed, &Game_Play_IM::Peengh_Jhoola_Ger_Out_Pressed,
     "Peeng_Camera", "Peeng_Out_Button", "Peengh_Point", "Peeng_In_Button"},
    {"horse ride", &Game_Play_IM::Ghoora_Jhoola_Ger_In_Pressed, &Game_Play_IM::Ghoora_Jhoola_Ger_Out_Pressed,
     "Ghora_Jhoola_Camera", "Horse_Out", "Horse_Jholla_Exit_Point", "Horse_Get_In"},
};

// Character numbers run from 1 to 8, so dummy(4) is "Dummy4" and dummy(4) + "_Camera" is its
// camera.
std::string dummy(int n) { return "Dummy" + std::to_string(n); }

// Compares each axis by itself within 0.0001, so a failure names the axis that differs, with the
// given label.
void expect_near(const Vec3& a, const Vec3& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Every ride with every character: in, then out at the ride's put-back point.
TEST(Boarding, EveryRideWithEveryCharacterPutsItBackTurnedAsItWas) {
    for (const Ride& ride : kRides) {
        for (int n = 1; n <= 8; ++n) {
            SCOPED_TRACE(std::string(ride.name) + ", character " + std::to_string(n));
            // A new park for each pair keeps one ride's switches from hiding a fault in the next.
            MiniPark park({.selected_gun = n});
            Game_Play_IM& gm = park.gm();
            platform::GameObject& rider = park.obj(dummy(n));
            // This spot is neither the character's starting place nor any ride's put-back point,
            // so the position check below cannot pass on a rider that was never moved.
            rider.transform().set_position({7, 0, 7});
            rider.transform().set_local_euler({0, 33, 0});
            const platform::Quat turned = rider.transform().rotation();
            // Taken after the rider was moved and before boarding. Entry m - 1 belongs to
            // character m; the rider's own entry is not compared later.
            std::vector<Vec3> others;
            for (int m = 1; m <= 8; ++m) others.push_back(park.obj(dummy(m)).transform().position());

            (gm.*ride.get_in)();
            EXPECT_FALSE(park.active(dummy(n)));
            // All eight follow cameras must be off while riding, not just the rider's, since the
            // ride's own camera takes over.
            for (int m = 1; m <= 8; ++m) EXPECT_FALSE(park.active(dummy(m) + "_Camera")) << m;
            EXPECT_TRUE(park.active(ride.camera));
            EXPECT_TRUE(park.active(ride.shown_while_riding));
            EXPECT_FALSE(park.active("Joystick"));

            (gm.*ride.get_out)();
            EXPECT_TRUE(park.active(dummy(n)));
            // Exactly one follow camera comes back, the one with the rider's number.
            for (int m = 1; m <= 8; ++m) EXPECT_EQ(park.active(dummy(m) + "_Camera"), m == n) << m;
            expect_near(rider.transform().position(), park.obj(ride.put_back_point).transform().position(), "put back");
            const platform::Quat now = rider.transform().rotation();
            // A quaternion and its negative describe the same turn, so the absolute value of their
            // dot product is compared with 1 instead of comparing the parts one by one.
            EXPECT_NEAR(std::abs(now.w * turned.w + now.x * turned.x + now.y * turned.y + now.z * turned.z), 1.0f,
                        1e-5f);
            for (int m = 1; m <= 8; ++m) {
                // Putting back the wrong character would show here as a moved bystander.
                if (m != n) expect_near(park.obj(dummy(m)).transform().position(), others[m - 1], dummy(m));
            }
            EXPECT_FALSE(park.active(ride.camera));
            EXPECT_FALSE(park.active(ride.shown_while_riding));
            EXPECT_FALSE(park.active(ride.in_button));
            EXPECT_TRUE(park.active("Joystick"));
        }
    }
}

// The two parks differ only in the number of presses, and no frame runs between the presses. The
// handler alone must therefore be repeatable.
TEST(Boarding, PressingGetInTwiceLeavesTheStateOfOnePress) {
    for (const Ride& ride : kRides) {
        SCOPED_TRACE(ride.name);
        auto after_presses = [&ride](int presses) {
            MiniPark park({.selected_gun = 4});
            for (int i = 0; i < presses; ++i) (park.gm().*ride.get_in)();
            // The snapshot text covers activity and position of every object, so an extra switch
            // anywhere in the park makes the two strings differ.
            return park.snapshot();
        };
        EXPECT_EQ(after_presses(1), after_presses(2));
    }
}

TEST(Boarding, WithNoStoredCharacterOnlyTheRideSwitches) {
    for (const Ride& ride : kRides) {
        SCOPED_TRACE(ride.name);
        // Zero leaves "Selected_Gun" unwritten, which is the state of a store that has never had a
        // character chosen.
        MiniPark park({.selected_gun = 0});
        // Start-up showed character 1; nothing stored names it, so boarding leaves it be.
        ASSERT_TRUE(park.active("Dummy1"));
        const Vec3 where = park.obj("Dummy1").transform().position();
        (park.gm().*ride.get_in)();
        EXPECT_TRUE(park.active("Dummy1"));
        EXPECT_TRUE(park.active("Dummy1_Camera"));
        EXPECT_TRUE(park.active(ride.camera));
        EXPECT_TRUE(park.active(ride.shown_while_riding));
        EXPECT_FALSE(park.active("Joystick"));
        (park.gm().*ride.get_out)();
        // With no character to place, getting out must not carry the visible one to the put-back
        // point.
        expect_near(park.obj("Dummy1").transform().position(), where, "not moved");
        EXPECT_FALSE(park.active(ride.camera));
        EXPECT_FALSE(park.active(ride.shown_while_riding));
        EXPECT_TRUE(park.active("Joystick"));
        // Leaving the ride must not bring out a character that was hidden before it.
        for (int m = 2; m <= 8; ++m) EXPECT_FALSE(park.active(dummy(m))) << m;
    }
}

TEST(Boarding, TheCarIsFreedToDriveAndFrozenWhenParked) {
    MiniPark park({.selected_gun = 3});
    // The reference stays good for the whole test, because the park is never reloaded here.
    auto& body = *park.obj("Car").get_component<platform::Rigidbody>();
    ASSERT_EQ(body.constraints(), platform::RigidbodyConstraints::FreezeRotation);  // as the scene built it

    // Start-up has hidden the button, and a tap reaches only an active one, so it is shown by hand
    // in place of walking up to the car.
    park.obj("Get_In_Button").set_active(true);
    ASSERT_TRUE(park.press("Get_In_Button"));
    EXPECT_EQ(body.constraints(), platform::RigidbodyConstraints::None);
    EXPECT_FALSE(park.active("Arrow"));
    EXPECT_TRUE(park.active("Car_Controls_Canvas"));
    EXPECT_TRUE(park.active("Get_In_Button")) << "getting in leaves the get-in button as it was";

    // The arrow is moved far from Arrow_Point, so finding it there afterwards shows that getting
    // out placed it.
    park.obj("Arrow").transform().set_position({-50, 0, -50});
    ASSERT_TRUE(park.press("Exit_Button_Pressed"));
    EXPECT_EQ(body.constraints(), platform::RigidbodyConstraints::FreezeAll);
    EXPECT_TRUE(park.active("Arrow"));
    expect_near(park.obj("Arrow").transform().position(), park.obj("Arrow_Point").transform().position(), "arrow");
    EXPECT_FALSE(park.active("Get_In_Button"));
    EXPECT_FALSE(park.active("Car_Controls_Canvas"));
    EXPECT_FALSE(park.active("Car_Camera"));

    // The exit button sits on the hidden car canvas now: a second tap cannot reach it.
    EXPECT_EQ(park.tap("Exit_Button_Pressed").problem,
              "Exit_Button_Pressed is inactive: its parent Car_Controls_Canvas is");
    // Every later ride frees and freezes it again.
    park.gm().Get_In_Pressed();
    // The handlers are called directly here because both buttons are hidden by now.
    EXPECT_EQ(body.constraints(), platform::RigidbodyConstraints::None);
    park.gm().Exit_Button_Pressed();
    EXPECT_EQ(body.constraints(), platform::RigidbodyConstraints::FreezeAll);
}

TEST(Boarding, PendulumSwingRoadFromTriggerToTrigger) {
    MiniPark park({.selected_gun = 2});
    Player_Script& player = park.player(2);
    // Hidden until the character is near.
    EXPECT_EQ(park.tap("Peeng_In_Button").problem, "Peeng_In_Button is inactive");

    // This park has no physics world, so contact comes only through enter and leave. The call runs
    // the character's trigger handler at once, and the button is ready for the tap on the next
    // line.
    park.enter(player, "Peengh_Point_Trigger");
    ASSERT_TRUE(park.press("Peeng_In_Button"));
    EXPECT_FALSE(park.active("Dummy2"));
    EXPECT_FALSE(park.active("Peeng_In_Button"));
    EXPECT_TRUE(park.active("Peeng_Camera"));
    EXPECT_FALSE(park.active("Joystick"));
    // Half a second at 60 frames per second, so that getting out is tested from a ride under way
    // and not from the frame of boarding.
    park.frames(30);

    ASSERT_TRUE(park.press("Peeng_Out_Button"));
    EXPECT_TRUE(park.active("Dummy2"));
    EXPECT_TRUE(park.active("Dummy2_Camera"));
    EXPECT_FALSE(park.active("Peeng_Camera"));
    EXPECT_FALSE(park.active("Peeng_Out_Button"));
    // The get-in button stays hidden after the ride until a new contact is reported, even though
    // the character stands at the swing.
    EXPECT_FALSE(park.active("Peeng_In_Button"));
    EXPECT_TRUE(park.active("Joystick"));
    expect_near(park.obj("Dummy2").transform().position(), park.obj("Peengh_Point").transform().position(), "swing");

    // Standing in the area again shows the button; walking away hides it.
    park.enter(player, "Peengh_Point_Trigger");
    EXPECT_TRUE(park.active("Peeng_In_Button"));
    park.leave(player, "Peengh_Point_Trigger");
    EXPECT_FALSE(park.active("Peeng_In_Button"));
}

TEST(Boarding, HorseGetOutHidesItsCameraBeforeShowingTheCharacter) {
    MiniPark park({.selected_gun = 7});
    park.gm().Ghoora_Jhoola_Ger_In_Pressed();
    // The placement operation alone hides the horse camera too, for a valid character.
    park.obj("Ghora_Jhoola_Camera").set_active(true);
    // Called without the get-out handler around it, to show which effects belong to the placement
    // itself.
    park.gm().Active_Player_Horse_Jhulla_Allocator();
    EXPECT_FALSE(park.active("Ghora_Jhoola_Camera"));
    EXPECT_TRUE(park.active("Dummy7"));

    // The store is changed while the park runs: the operation must read the chosen character at
    // the time of the call, not keep the 7 from loading.
    park.engine().store().set_int("Selected_Gun", 0);
    park.obj("Ghora_Jhoola_Camera").set_active(true);
    park.gm().Active_Player_Horse_Jhulla_Allocator();
    EXPECT_TRUE(park.active("Ghora_Jhoola_Camera")) << "no character: the operation does nothing at all";
}

}  // namespace
