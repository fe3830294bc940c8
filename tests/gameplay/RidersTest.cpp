#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ParkWorld.h"
#include "gameplay/Game_Play_IM.h"
#include "platform/render/CharacterLook.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/KeyValueStore.h"

namespace {

using platform::GameObject;
using platform::Vec3;

struct RideCase {
    const char* name;
    void (Game_Play_IM::*get_in)();
    void (Game_Play_IM::*get_out)();
    const char* rider;
    const char* seat;  // a piece of the ride the rider sits on, moving with it
    bool moves;        // the ride carries its rider round or to and fro by itself
};

void PrintTo(const RideCase& c, std::ostream* out) { *out << c.name; }

const RideCase kRides[] = {
    {"car", &Game_Play_IM::Get_In_Pressed, &Game_Play_IM::Exit_Button_Pressed, "Car_Rider", "Car", false},
    {"horizontal_swing", &Game_Play_IM::Horizontal_Jhoola_Get_In_Pressed,
     &Game_Play_IM::Horizontal_Jhoola_Get_Out_Pressed, "H_Jhola_Rider", "Chair0", true},
    {"pendulum_swing", &Game_Play_IM::Peengh_Jhoola_Ger_In_Pressed, &Game_Play_IM::Peengh_Jhoola_Ger_Out_Pressed,
     "Peeng_Rider", "Swing_Seat", true},
    {"horse_ride", &Game_Play_IM::Ghoora_Jhoola_Ger_In_Pressed, &Game_Play_IM::Ghoora_Jhoola_Ger_Out_Pressed,
     "Ghora_Rider", "Horse0/Saddle", true},
};

class Riders : public ::testing::TestWithParam<RideCase> {};

// Every child rides every ride as itself: its own material and look, its
// hips on the seat, carried along by the ride, and gone again at get-out.
TEST_P(Riders, TheStoredChildRidesAsItselfAndMovesWithTheRide) {
    const RideCase& ride = GetParam();
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE("child " + std::to_string(n));
        ParkWorld park({.selected_gun = n});
        Game_Play_IM& gm = *park.obj("Script_Holder").get_component<Game_Play_IM>();
        GameObject& rider = park.obj(ride.rider);
        park.frames(2);
        EXPECT_FALSE(rider.active_in_hierarchy()) << "nobody rides before getting in";

        (gm.*ride.get_in)();
        park.frames(1);
        ASSERT_TRUE(rider.active_in_hierarchy());
        const GameObject& child = park.obj("Dummy" + std::to_string(n));
        EXPECT_FALSE(child.active_self()) << "the walking child is hidden";
        EXPECT_EQ(rider.get_component<platform::MeshRenderer>()->material(),
                  child.get_component<platform::MeshRenderer>()->material());
        const platform::FigureLook& look = child.get_component<platform::CharacterLook>()->look;
        EXPECT_EQ(rider.get_component<platform::CharacterLook>()->look, look);
        const float seat_height = platform::CharacterLook::kSeatFraction * 1.3f * look.height;
        EXPECT_NEAR(rider.transform().local_position().y, -seat_height, 1e-4f);

        // Carried by the ride, the rider keeps its place on the seat.
        const GameObject& seat = park.obj(ride.seat);
        const Vec3 start = rider.transform().position();
        const float apart = Vec3::distance(start, seat.transform().position());
        float farthest = 0.0f;
        for (int i = 0; i < 120; ++i) {
            park.frames(1);
            EXPECT_NEAR(Vec3::distance(rider.transform().position(), seat.transform().position()), apart, 1e-3f);
            farthest = std::max(farthest, Vec3::distance(rider.transform().position(), start));
        }
        if (ride.moves) {
            EXPECT_GT(farthest, 0.5f);
        }

        (gm.*ride.get_out)();
        park.frames(1);
        EXPECT_FALSE(rider.active_in_hierarchy());
        EXPECT_TRUE(child.active_self());
    }
}

// Without a stored child nobody was hidden at get-in, so nobody rides.
TEST_P(Riders, WithoutAStoredChildNobodyRides) {
    const RideCase& ride = GetParam();
    ParkWorld park({.selected_gun = 0});
    Game_Play_IM& gm = *park.obj("Script_Holder").get_component<Game_Play_IM>();
    (gm.*ride.get_in)();
    park.frames(2);
    EXPECT_FALSE(park.active(ride.rider));
    EXPECT_TRUE(park.active("Dummy1"));
    (gm.*ride.get_out)();
    park.frames(1);
    EXPECT_FALSE(park.active(ride.rider));
}

// Getting in again while riding, then out and in with another stored child:
// the rider always shows the child stored at that boarding.
TEST_P(Riders, EachBoardingDressesTheRiderAfresh) {
    const RideCase& ride = GetParam();
    ParkWorld park({.selected_gun = 2});
    Game_Play_IM& gm = *park.obj("Script_Holder").get_component<Game_Play_IM>();
    GameObject& rider = park.obj(ride.rider);
    const auto* mesh = rider.get_component<platform::MeshRenderer>();
    (gm.*ride.get_in)();
    park.frames(1);
    (gm.*ride.get_in)();
    park.frames(1);
    EXPECT_TRUE(rider.active_in_hierarchy());
    EXPECT_EQ(mesh->material(), park.obj("Dummy2").get_component<platform::MeshRenderer>()->material());
    (gm.*ride.get_out)();
    park.frames(1);
    park.engine().store().set_int("Selected_Gun", 7);
    (gm.*ride.get_in)();
    park.frames(1);
    EXPECT_TRUE(rider.active_in_hierarchy());
    EXPECT_EQ(mesh->material(), park.obj("Dummy7").get_component<platform::MeshRenderer>()->material());
    EXPECT_EQ(rider.get_component<platform::CharacterLook>()->look,
              park.obj("Dummy7").get_component<platform::CharacterLook>()->look);
}

INSTANTIATE_TEST_SUITE_P(Rides, Riders, ::testing::ValuesIn(kRides),
                         [](const ::testing::TestParamInfo<RideCase>& info) { return std::string(info.param.name); });

// The seat's height over the ground through time, and the moments it passes
// its lowest point going forward.
std::vector<double> forward_swings(ParkWorld& park, double seconds) {
    const GameObject& seat = park.obj("Swing_Seat");
    std::vector<double> crossings;
    float last_z = seat.transform().position().z;
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
        park.frames(1);
        const float z = seat.transform().position().z;
        const float rest_z = park.obj("Pendulum_Swing").transform().position().z;
        if (last_z < rest_z && z >= rest_z) crossings.push_back(park.engine().time().time());
        last_z = z;
    }
    return crossings;
}

// The pendulum swing swings with a steady period while ridden, and comes to
// rest once its rider is off.
TEST(PendulumSwing, SwingsWithASteadyPeriodWhileRiddenAndSettlesAfter) {
    ParkWorld park({.selected_gun = 4});
    Game_Play_IM& gm = *park.obj("Script_Holder").get_component<Game_Play_IM>();
    const GameObject& seat = park.obj("Swing_Seat");
    const Vec3 rest = seat.transform().position();
    park.seconds(3);
    EXPECT_LT(Vec3::distance(seat.transform().position(), rest), 1e-3f) << "an empty swing hangs still";

    gm.Peengh_Jhoola_Ger_In_Pressed();
    const std::vector<double> crossings = forward_swings(park, 20.0);
    ASSERT_GE(crossings.size(), 4u);
    // One whole swing there and back takes the same time every time: a
    // pendulum's 2π√(L/g) for its 3.7 m ropes.
    const double period = 2.0 * 3.14159265 * std::sqrt(3.7 / 9.81);
    for (std::size_t i = 1; i < crossings.size(); ++i) {
        EXPECT_NEAR(crossings[i] - crossings[i - 1], period, 1.5 / 60.0) << "swing " << i;
    }
    // Riding, the seat flies well forward and back.
    float farthest = 0.0f;
    for (int i = 0; i < 240; ++i) {
        park.frames(1);
        farthest = std::max(farthest, std::fabs(seat.transform().position().z - rest.z));
    }
    EXPECT_GT(farthest, 1.2f);

    gm.Peengh_Jhoola_Ger_Out_Pressed();
    park.seconds(4);
    EXPECT_LT(Vec3::distance(seat.transform().position(), rest), 1e-3f) << "off the swing, it comes to rest";
}

}  // namespace
