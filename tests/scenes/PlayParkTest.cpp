/*
 * Builds the park through ParkWorld and checks it in two ways. The earlier tests mostly inspect a
 * freshly built scene: names, tags, materials, listeners and what the shop's choices change. The
 * later ones play it, placing the child Dummy1 with put, running frames so that the areas can
 * react, then reading active flags, log lines and positions. Each park is a local object built for
 * its own checks, while within one park the order matters, because an input axis keeps its value
 * until it is set again.
 */
#include <gtest/gtest.h>

#include <set>

#include "ParkWorld.h"
#include "gameplay/Blue_Slide_Script.h"
#include "gameplay/Game_Play_IM.h"
#include "gameplay/MainScript.h"
#include "platform/movement/HoldButton.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widget.h"

namespace {

using platform::GameObject;
using platform::Vec3;

// Both names must build, but they are not equal: the first test expects a MainScript and a Time_Up
// object under Game_Play_Scene only.
const char* const kBothNames[] = {"Game_Play_IM", "Game_Play_Scene"};

TEST(Park, BothNamesBuildWithEveryReferenceSetAndStartWithoutErrors) {
    for (const char* name : kBothNames) {
        ParkWorld park({.scene = name, .max_levels = 3});
        // Comparing with an empty vector, instead of asking for empty(), makes a failure print the
        // references that were left unset.
        EXPECT_EQ(park.scene().unset_references(), std::vector<std::string>{}) << name;
        EXPECT_EQ(park.error_log(), std::vector<std::string>{}) << name;
        const bool level_road = std::string(name) == "Game_Play_Scene";
        EXPECT_EQ(park.scene().find_components<MainScript>().size(), level_road ? 1u : 0u) << name;
        EXPECT_EQ(park.scene().find_all_named("Time_Up").size(), level_road ? 1u : 0u) << name;
    }
}

// A count of exactly one is asked for, because a second object of the same name would make a
// lookup by name ambiguous just as a missing one would break it.
TEST(Park, ObjectsOthersFindByNameAreThereOnce) {
    const char* const names[] = {
        "Script_Holder",
        "Car",
        "Joystick",
        "pause_Button",
        "SmallCanvas",
        "Pause_Panel",
        "Fail_Dialogue",
        "Option_Chooser_Panel",
        "Options_Pressed",
        "Car_Controls_Canvas",
        "Exit_Button_Pressed",
        "Add_Panel",
        "Appreciation_Text",
        "Up_Taker",
        "Lift_Up_Taker_Obj",
        "Lift_Lower_Door",
        "Upper_Destination",
        "Slide1",
        "Slide2",
        "Slide3",
        "Swim_Area_Trigger",
        "Missions",
        "snowfall",
        "Right_Env",
        "Left_Env",
        "Upper_Env",
        "Lower_Env",
        "Center_Env_Trigger",
        "Peengh_Point",
        "Arrow",
        "Arrow_Point",
        "Game_End_Collider_Trigger",
        "Game_End_Collider_Trigger2",
        "Resume",
        "Get_In_Button",
        "Horse_Get_In",
        "Peeng_Out_Button",
    };
    ParkWorld park;
    for (const char* n : names) EXPECT_EQ(park.scene().find_all_named(n).size(), 1u) << n;
    // The leaf names repeat under both parents, so these are looked up by path. A missing object
    // shows itself as an exception from obj.
    for (const char* doors : {"Lift_Lower_Door", "Upper_Destination"}) {
        EXPECT_NO_THROW(park.obj(std::string(doors) + "/Right_Door"));
        EXPECT_NO_THROW(park.obj(std::string(doors) + "/Left_Door"));
    }
    for (const char* end : {"Fail_Dialogue", "Pause_Panel"}) {
        EXPECT_NO_THROW(park.obj(std::string(end) + "/Reload_Pressed"));
        EXPECT_NO_THROW(park.obj(std::string(end) + "/Home_Pressed"));
    }
    // The spelling is the object's real name in the scene and has to match it letter for letter.
    EXPECT_NO_THROW(park.obj("Fail_Dialogue/Nex_Level_Pressed"));
}

TEST(Park, EachSlideHoldsItsEntryPointAndSixteenRiders) {
    const char* const points[] = {"Slide_Point_One", "Slide_Point_Two", "Slide_Point_Three"};
    const char* const riders[] = {"Blue_Girl", "Blue_Ty", "Blue_Curly", "Blue_Boy",
                                  "Blue_5",    "Blue_6",  "Blue_7",     "Blue_8"};
    ParkWorld park;
    for (int s = 0; s < 3; ++s) {
        // The slide's number is one more than the index, so s = 0 checks Slide1 together with
        // Slide_Point_One_Trigger, whose tag must be the same text without the suffix.
        const std::string slide = "Slide" + std::to_string(s + 1);
        GameObject& entry = park.obj(slide + "/Slide_Entry");
        ASSERT_NE(entry.get_component<Blue_Slide_Script>(), nullptr);
        EXPECT_EQ(park.obj(slide + "/" + points[s] + "_Trigger").tag(), points[s]);
        // Eight names, each with a dummy and a camera, give sixteen objects per slide. All of them
        // have to start switched off, since a ride begins by switching one pair on.
        for (const char* r : riders) {
            EXPECT_FALSE(park.active(slide + "/" + r + "_Dummy")) << slide << r;
            EXPECT_FALSE(park.active(slide + "/" + r + "_Camera")) << slide << r;
        }
    }
}

TEST(Park, EveryTagTheParkReactsToHasItsArea) {
    ParkWorld park;
    // Only presence matters here, so a set is enough: several objects may share a tag.
    std::set<std::string> tags;
    for (const auto& o : park.scene().objects()) tags.insert(o->tag());
    for (const char* tag :
         {"Player", "Swim_Area", "Ghora_Point", "Game_End_Collider", "Center_Env", "Right_Env", "Left_Env", "Upper_Env",
          "Lower_Env", "Slide_Point_One", "Slide_Point_Two", "Slide_Point_Three", "Car", "Horizontal_Jholla_POint",
          "Peengh_Point", "Finish", "Missions_Holder"}) {
        EXPECT_TRUE(tags.count(tag)) << tag;
    }
}

TEST(Park, EverythingDrawnHasAMaterialAndEveryButtonDoesSomething) {
    for (const char* name : kBothNames) {
        ParkWorld park({.scene = name});
        for (const auto& o : park.scene().objects()) {
            for (auto* mesh : o->get_components<platform::MeshRenderer>()) {
                EXPECT_NE(mesh->material(), nullptr) << o->path();
            }
            if (auto* button = o->get_component<platform::Button>()) {
                EXPECT_GT(button->listener_count(), 0u) << o->path() << " does nothing when pressed";
            }
            // A pedal or steering button shows the child which way it goes.
            if (auto* held = o->get_component<platform::HoldButton>()) {
                EXPECT_NE(held->arrow, platform::HoldButton::Arrow::None) << o->path() << " shows no arrow";
            }
            // Stays below the mesh, button and pedal checks, which must also reach objects that
            // carry no Widget.
            if (o->get_component<platform::Widget>() == nullptr) continue;
            // Climbs to the topmost parent. The canvas has to sit on that root itself; one on an
            // object halfway up would not satisfy the check.
            const GameObject* root = o.get();
            while (root->parent() != nullptr) root = root->parent();
            EXPECT_NE(root->get_component<platform::Canvas>(), nullptr) << o->path() << " is on no canvas";
        }
    }
}

TEST(Park, TheShopsToyIsTheOneInTheChildsHand) {
    const char* const toys[] = {"Balloon", "Pinwheel", "Teddy_Bear", "Magic_Wand"};
    for (int picked = 0; picked < 4; ++picked) {
        // The toys are looked up under Dummy3, so selected_gun and that path have to change
        // together.
        ParkWorld park({.selected_gun = 3, .selected_item = picked});
        for (int t = 0; t < 4; ++t) {
            // Checks the toys not picked as well: with picked = 2 only Teddy_Bear may be active,
            // and the other three must be off.
            EXPECT_EQ(park.active(std::string("Dummy3/Held_Items/") + toys[t]), t == picked) << picked << toys[t];
        }
    }
}

TEST(Park, TheShopsToyCarIsTheOneParkedHere) {
    // Turns a car into text that can be compared: its paint's red, green and blue, plus "+ladder"
    // if the scene has a Ladder. Two cars with the same paint therefore still count as different
    // when only one brings a ladder.
    const auto look_of = [](int picked) {
        ParkWorld park({.selected_car = picked});
        const platform::Color paint =
            park.obj("Car").get_component<platform::MeshRenderer>()->material()->properties().color;
        return std::to_string(paint.r) + "," + std::to_string(paint.g) + "," + std::to_string(paint.b) +
               (park.scene().find_all_named("Ladder").empty() ? "" : "+ladder");
    };
    std::set<std::string> looks;
    // The set drops equal looks, so two cars that look alike would leave three entries instead of
    // four.
    for (int picked = 0; picked < 4; ++picked) looks.insert(look_of(picked));
    EXPECT_EQ(looks.size(), 4u);  // four cars, four looks
    // A value the shop never stores parks the first car.
    EXPECT_EQ(look_of(9), look_of(0));
    // The other side of the range: 9 lies above the valid 0 to 3, and -1 lies below it.
    EXPECT_EQ(look_of(-1), look_of(0));
}

TEST(Park, SnowModeRecoloursTheParkAndLetsItSnow) {
    ParkWorld park({.my_mode = 2});
    EXPECT_TRUE(park.active("snowfall"));
    const platform::Material* grass = park.obj("Ground").get_component<platform::MeshRenderer>()->material();
    EXPECT_EQ(grass->properties().texture, platform::TextureKind::Snow);
    // Has to stop the test on failure, as the next line dereferences the skybox.
    ASSERT_NE(park.scene().render_settings().skybox, nullptr);
    EXPECT_EQ(park.scene().render_settings().skybox->name(), "Snow_Sky");
}

// Standing in a ride's area shows its get-in button, and leaving hides it.
TEST(Park, EveryRideAreaShowsItsButtonToTheChild) {
    const struct {
        const char* area;
        const char* button;
    } rides[] = {
        {"Car_Trigger", "Get_In_Button"},
        {"Horizontal_Jholla_POint_Trigger", "H_Jhola_In_Button"},
        {"Peengh_Point", "Peeng_In_Button"},
        {"Ghora_Point_Trigger", "Horse_Get_In"},
    };
    ParkWorld park;
    for (const auto& r : rides) {
        // Also checks the previous round, which left the child at the neutral spot: no ride's
        // button may already be showing before the child reaches its area.
        EXPECT_FALSE(park.active(r.button)) << r.button;
        park.put("Dummy1", park.obj(r.area).transform().position());
        // The areas react while frames run, so the button is read only after a short wait.
        park.frames(2);
        EXPECT_TRUE(park.active(r.button)) << r.button;
        // A spot outside all four ride areas. The sector test uses the same point as its place in
        // the centre.
        park.put("Dummy1", {0, 0, -12});
        park.frames(2);
        EXPECT_FALSE(park.active(r.button)) << r.button;
    }
}

TEST(Park, WalkingIntoTheLiftCarriesTheChildUpBehindClosingDoors) {
    ParkWorld park;
    GameObject& child = park.obj("Dummy1");
    park.put("Dummy1", {-20, 0, 3});
    park.frames(2);
    // The child starts at z 3 and has to pass 10.6, which is 7.6 units straight ahead through the
    // lower doors. If they stayed shut it would stop short, and the message tells where.
    ASSERT_TRUE(park.walk(0, 1, 6, [&] { return child.transform().position().z > 10.6f; }))
        << "stopped at z " << child.transform().position().z;
    EXPECT_TRUE(park.logged("Move_Up"));
    // A closed door rests at x 0.75, as checked after the ride, so anything above 1.0 proves that
    // it has slid aside.
    EXPECT_GT(park.obj("Lift_Lower_Door/Right_Door").transform().local_position().x, 1.0f);  // opened for it
    // Long enough for the whole ride, so the checks below see the end state: lower doors closed
    // again at 0.75, upper doors open at 2.25 and -2.25.
    park.seconds(21);
    // The child ends 0.05 above the taker's own height of 12, so it was carried along and not left
    // below.
    EXPECT_NEAR(child.transform().position().y, 12.05f, 1e-3f);
    EXPECT_NEAR(park.obj("Up_Taker").transform().local_position().y, 12.0f, 1e-3f);
    EXPECT_NEAR(park.obj("Lift_Lower_Door/Right_Door").transform().local_position().x, 0.75f, 1e-3f);
    EXPECT_NEAR(park.obj("Upper_Destination/Right_Door").transform().local_position().x, 2.25f, 1e-3f);
    EXPECT_NEAR(park.obj("Upper_Destination/Left_Door").transform().local_position().x, -2.25f, 1e-3f);
    // Out through the upper doors onto the slide platform.
    ASSERT_TRUE(park.walk(0, 1, 3, [&] { return child.transform().position().z > 14.0f; }));
    // Walking is held to a tolerance of 0.1, not the 0.001 used for the ride; that is still tight
    // enough to notice a fall from the platform.
    EXPECT_NEAR(child.transform().position().y, 12.05f, 0.1f);
}

TEST(Park, TheDummyGoesDownTheSlideIntoThePoolAndTheChildSwimsOn) {
    ParkWorld park;
    GameObject& child = park.obj("Dummy1");
    // The same height at which the lift sets the child down, so this test can begin at the top
    // without riding up first.
    park.put("Dummy1", {-25, 12.05f, 14});
    park.frames(2);
    // The child being switched off is the sign that the slide has taken over; from here the dummy
    // and its camera stand in for it.
    ASSERT_TRUE(park.walk(0, 1, 4, [&] { return !child.active_self(); }));
    EXPECT_TRUE(park.active("Slide1/Blue_Girl_Dummy"));
    EXPECT_TRUE(park.active("Slide1/Blue_Girl_Camera"));
    EXPECT_TRUE(park.logged("First One Hitted"));
    bool landed = false;
    // Allows up to 480 frames but stops at the first one in which the child is active again, so
    // the checks below see the moment of landing.
    for (int i = 0; i < 8 * 60 && !landed; ++i) {
        park.frames(1);
        landed = child.active_self();
    }
    ASSERT_TRUE(landed) << "the dummy is at z " << park.obj("Slide1/Blue_Girl_Dummy").transform().position().z;
    EXPECT_TRUE(park.logged("I'm in swim area"));
    EXPECT_FALSE(park.active("Slide1/Blue_Girl_Dummy"));
    // After the ride the dummy must be back at its starting point, ready for the next one. Only
    // height and z are compared.
    const Vec3 rest = park.obj("Slide1/Blue_Girl/Initial_Point").transform().position();
    const Vec3 dummy = park.obj("Slide1/Blue_Girl_Dummy").transform().position();
    EXPECT_NEAR(dummy.z, rest.z, 1e-3f);
    EXPECT_NEAR(dummy.y, rest.y, 1e-3f);
    // This message is a different one from the line logged at landing, and it is looked for only
    // after the returned child has spent a few frames in the pool.
    park.frames(3);
    EXPECT_TRUE(park.logged("In to swim area"));
    const Vec3 pool = park.obj("Swim_Area_Trigger").transform().position();
    EXPECT_NEAR(child.transform().position().x, pool.x, 0.05f);
    EXPECT_NEAR(child.transform().position().z, pool.z, 0.05f);
}

TEST(Park, ACarelessChildOnTheRoadFailsTheLevel) {
    ParkWorld park;
    GameObject& child = park.obj("Dummy1");
    park.put("Dummy1", {0, 0, -76});
    park.frames(2);
    // Failing stops the game clock, so a time scale of zero is what ends the walk.
    ASSERT_TRUE(park.walk(0, -1, 5, [&] { return park.engine().time().time_scale() == 0.0f; }))
        << "stopped at z " << child.transform().position().z;
    EXPECT_TRUE(park.active("Fail_Dialogue"));
    EXPECT_FALSE(park.active("Joystick"));
    // With its tag gone the area no longer matches a comparison with Game_End_Collider, the tag
    // that a freshly built park has to contain.
    EXPECT_EQ(park.obj("Game_End_Collider_Trigger").tag(), "Untagged");
}

TEST(Park, WalkingOutOfTheCentreShowsOnlyThatSector) {
    ParkWorld park;
    // Paired by index with the sectors below: x 55 belongs to Right_Env, z -50 to Lower_Env. A new
    // spot needs its sector at the same position.
    const Vec3 spots[] = {{55, 0, 0}, {-55, 0, 0}, {0, 0, 75}, {0, 0, -50}};
    const char* const sectors[] = {"Right_Env", "Left_Env", "Upper_Env", "Lower_Env"};
    for (const char* s : sectors) EXPECT_FALSE(park.active(s));
    for (int i = 0; i < 4; ++i) {
        park.put("Dummy1", spots[i]);
        park.frames(2);
        // Compares all four sectors for each spot, so a sector left showing from an earlier round
        // fails as surely as a missing one.
        for (int j = 0; j < 4; ++j) EXPECT_EQ(park.active(sectors[j]), i == j) << sectors[i] << sectors[j];
        park.put("Dummy1", {0, 0, -12});
        park.frames(2);
        for (const char* s : sectors) EXPECT_FALSE(park.active(s));
    }
}

}  // namespace

namespace {

TEST(Park, TheCarDrivesAwayWhenBoardedAndStaysPutWhenParked) {
    ParkWorld park;
    GameObject& car = park.obj("Car");
    const Vec3 parked = car.transform().position();
    // Held down from here until after the drive. The same input that must not move an empty car is
    // what drives it once the child has boarded.
    park.engine().input().set_axis("Vertical", 1.0f);
    park.seconds(1);
    EXPECT_NEAR(Vec3::distance(car.transform().position(), parked), 0.0f, 1e-3f);  // frozen while nobody drives

    park.put("Dummy1", park.obj("Car_Trigger").transform().position());
    park.frames(2);
    // The button can be pressed only after the child has stood in the car's area for some frames,
    // which is why put and frames come first.
    ASSERT_TRUE(park.press("Get_In_Button"));
    park.seconds(2);
    const Vec3 driven = car.transform().position();
    EXPECT_GT(driven.z - parked.z, 3.0f);
    EXPECT_NEAR(driven.y, parked.y, 0.1f);  // on its wheels, not through the ground
    // Released before getting out, so that the exit is tested without the pedal held.
    park.engine().input().set_axis("Vertical", 0.0f);

    ASSERT_TRUE(park.press("Exit_Button_Pressed"));
    // The child gets out beside the car, wherever it was left.
    const Vec3 beside = park.obj("Car_Exit_Point").transform().position();
    EXPECT_LT(Vec3::distance(park.obj("Dummy1").transform().position(), beside), 1e-3f);
    park.engine().input().set_axis("Vertical", 1.0f);
    park.seconds(1);
    // Taken one second after the pedal is pressed again, so any rolling to a halt is over. Only
    // movement during the following second counts as a failure.
    const Vec3 left = car.transform().position();
    park.seconds(1);
    EXPECT_NEAR(Vec3::distance(car.transform().position(), left), 0.0f, 1e-3f);
    park.engine().input().set_axis("Vertical", 0.0f);
}

}  // namespace
