/*
 * Plays slide rides, car drives and the horse figures in a MiniPark by calling trigger handlers,
 * then compares active objects, positions, sounds and log lines. A ride has two steps: the slide
 * trigger swaps the selected character for its dummy and camera, and the dummy entering the pool
 * brings the character back and resets the dummy. The stored Selected_Gun number, 1 to 8, picks
 * the character. Tests that expect no effect compare a snapshot of the park from before with one
 * from after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniPark.h"
#include "audio/AudioIM.h"
#include "gameplay/Blue_Slide_Script.h"
#include "gameplay/Car_Script.h"
#include "gameplay/Dummy_Plauer_Game.h"
#include "gameplay/Ghora_Point_IM.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/store/KeyValueStore.h"

namespace {

using Lines = std::vector<std::string>;
using platform::Vec3;

// The order is part of the test: entry n - 1 belongs to character n, so character 4 rides as
// Blue_Boy_Dummy.
const char* const kSlideNames[] = {"Blue_Girl", "Blue_Ty", "Blue_Curly", "Blue_Boy",
                                   "Blue_5",    "Blue_6",  "Blue_7",     "Blue_8"};

// Compares axis by axis with a tolerance of 0.0001, since the values come out of float arithmetic;
// the label tells which comparison failed.
void expect_near(const Vec3& a, const Vec3& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// The object must have a collider, because the result is dereferenced at once.
platform::Collider& collider_of(MiniPark& park, const std::string& name) {
    return *park.obj(name).get_component<platform::Collider>();
}

TEST(SlideEntry, SwapsEachCharacterForItsOwnDummyAndCamera) {
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE("character " + std::to_string(n));
        MiniPark park({.selected_gun = n});
        // Drops what was logged while the park was built, so the comparison at the end sees only
        // lines written by the trigger.
        park.take_new_log();
        const std::string rider = "Dummy" + std::to_string(n);
        park.slide().on_trigger_enter(collider_of(park, rider));
        // Looks at all eight pairs, not just the expected one: for n = 3, Blue_Curly must be on
        // and the other seven off.
        for (int m = 1; m <= 8; ++m) {
            EXPECT_EQ(park.active(std::string(kSlideNames[m - 1]) + "_Dummy"), m == n) << m;
            EXPECT_EQ(park.active(std::string(kSlideNames[m - 1]) + "_Camera"), m == n) << m;
        }
        EXPECT_FALSE(park.active(rider));
        EXPECT_TRUE(park.active(rider + "_Camera")) << "the character's own camera is not touched";
        EXPECT_EQ(park.take_new_log(), n == 1 ? Lines{"First One Hitted"} : Lines{});
    }
}

TEST(SlideEntry, IgnoresOtherCollidersAndUnknownCharacters) {
    MiniPark park({.selected_gun = 2});
    const std::string before = park.snapshot();
    park.slide().on_trigger_enter(collider_of(park, "Car"));
    // The same character is turned away once its tag is gone, so the tag decides who may ride, not
    // the object.
    park.obj("Dummy2").set_tag("Untagged");
    park.slide().on_trigger_enter(collider_of(park, "Dummy2"));
    EXPECT_EQ(park.snapshot(), before);

    // With the tag back in place, the stored number is the only reason left to refuse. The values
    // lie just outside 1 to 8 on either side, plus a negative one.
    park.obj("Dummy2").set_tag("Player");
    for (int stored : {0, 9, -1}) {
        park.engine().store().set_int("Selected_Gun", stored);
        park.slide().on_trigger_enter(collider_of(park, "Dummy2"));
        EXPECT_EQ(park.snapshot(), before) << stored;
    }
}

class PoolLanding : public ::testing::Test {
protected:
    // Character 4 has gone down the slide and its dummy is on its way to the pool.
    void slide_down() {
        park.slide().on_trigger_enter(collider_of(park, "Dummy4"));
        platform::GameObject& dummy = park.obj("Blue_Boy_Dummy");
        // Displaces, tilts and moves the dummy so that a later reset of position, rotation and
        // velocity can each be told from a dummy that never left its start.
        dummy.transform().set_position({3, -1, 30});
        dummy.transform().set_local_euler({40, 0, 15});
        dummy.get_component<platform::Rigidbody>()->set_velocity({0, -6, 9});
        // The hooting has to be running before the landing, or the check that the pool silences it
        // would prove nothing.
        park.audio().playHooting(-1);
    }

    MiniPark park{{.selected_gun = 4}};
};

TEST_F(PoolLanding, BringsTheCharacterBackInTheWaterAndResetsTheDummy) {
    slide_down();
    park.take_new_log();
    // Taken before the landing so that the test asks for exactly one more play, whatever was
    // played earlier.
    const int horns = park.audio().HornClickSource->play_count();
    park.enter(park.slide_dummy("Blue_Boy_Dummy"), "Swim_Area_Trigger");

    EXPECT_FALSE(park.audio().bgHooting_Source->is_playing());
    EXPECT_EQ(park.audio().HornClickSource->play_count(), horns + 1);
    EXPECT_EQ(park.take_new_log(), Lines{"I'm in swim area"});
    EXPECT_TRUE(park.active("Dummy4"));
    EXPECT_TRUE(park.active("Dummy4_Camera"));
    expect_near(park.obj("Dummy4").transform().position(), park.obj("Swim_Area_Trigger").transform().position(),
                "in the pool");
    EXPECT_TRUE(park.obj("Dummy4").get_component<platform::Animator>()->get_bool("Swim_Area"));
    EXPECT_FALSE(park.active("Blue_Boy_Camera"));

    platform::GameObject& dummy = park.obj("Blue_Boy_Dummy");
    // The expected pose is read from the fourth slide's rig, so moving the rig in the scene does
    // not break the test.
    platform::GameObject& start = park.obj("Slide_Rig4/Initial_Point");
    EXPECT_FALSE(dummy.active_self());
    expect_near(dummy.transform().position(), start.transform().position(), "back at the top");
    // Compares where each rotation turns the z axis, so the facing must agree, not the way the
    // rotation is stored.
    expect_near(dummy.transform().rotation().rotate({0, 0, 1}), start.transform().rotation().rotate({0, 0, 1}),
                "facing down the slide");
    const Vec3 v = dummy.get_component<platform::Rigidbody>()->velocity();
    EXPECT_EQ(v, Vec3(0, 0, 0));
}

TEST_F(PoolLanding, ASecondRideUsesTheSameDummyFromItsStartAtRest) {
    slide_down();
    park.enter(park.slide_dummy("Blue_Boy_Dummy"), "Swim_Area_Trigger");
    park.seconds(1.1);  // out of its first second in the water, tagged "Player" again

    // Enters the slide directly instead of through slide_down, which would move the dummy away
    // from the start this test wants to see.
    park.slide().on_trigger_enter(collider_of(park, "Dummy4"));
    platform::GameObject& dummy = park.obj("Blue_Boy_Dummy");
    EXPECT_TRUE(dummy.active_self());
    EXPECT_TRUE(park.active("Blue_Boy_Camera"));
    expect_near(dummy.transform().position(), park.obj("Slide_Rig4/Initial_Point").transform().position(), "start");
    EXPECT_EQ(dummy.get_component<platform::Rigidbody>()->velocity(), Vec3(0, 0, 0));
}

TEST_F(PoolLanding, OtherAreasDoNotStopTheDummy) {
    slide_down();
    const std::string before = park.snapshot();
    // Neither area is the pool, so the ride goes on: nothing in the snapshot changes and the
    // hooting keeps playing.
    park.enter(park.slide_dummy("Blue_Boy_Dummy"), "Game_End_Collider_Trigger");
    park.enter(park.slide_dummy("Blue_Boy_Dummy"), "Slide_Point_One_Trigger");
    EXPECT_EQ(park.snapshot(), before);
    EXPECT_TRUE(park.audio().bgHooting_Source->is_playing());
}

TEST_F(PoolLanding, TheDummyFindsTheAudioManagerWhenFirstShown) {
    // The reference is null until the first ride shows the dummy, so nothing may rely on it
    // earlier.
    EXPECT_EQ(park.slide_dummy("Blue_Boy_Dummy").Audio_Obj, nullptr);
    slide_down();
    EXPECT_EQ(park.slide_dummy("Blue_Boy_Dummy").Audio_Obj, &park.audio());
}

TEST(CarZones, DrivingThroughZoneTriggersSwitchesSectorsAsWalkingDoes) {
    MiniPark park;
    Car_Script& car = *park.obj("Car").get_component<Car_Script>();
    struct Step {
        const char* area;
        // Null means that none of the four sectors is visible.
        const char* visible;
    };
    // The steps build on one another. The castle and the pool come after Left_Env and must leave
    // it showing, while the centre hides all four sectors.
    const Step steps[] = {{"Right_Env_Trigger", "Right_Env"}, {"Left_Env_Trigger", "Left_Env"},
                          {"Bouncy_Castle_Trigger", "Left_Env"}, {"Swim_Area_Trigger", "Left_Env"},
                          {"Upper_Env_Trigger", "Upper_Env"},   {"Center_Env_Trigger", nullptr},
                          {"Lower_Env_Trigger", "Lower_Env"}};
    for (const Step& step : steps) {
        park.enter(car, step.area);
        // Sectors are checked after leaving, so an exit that undid the switch would fail here.
        park.leave(car, step.area);
        for (const char* sector : {"Right_Env", "Left_Env", "Upper_Env", "Lower_Env"}) {
            // The null check has to come first, because comparing a string with a null pointer is
            // undefined.
            EXPECT_EQ(park.active(sector), step.visible != nullptr && std::string(sector) == step.visible)
                << sector << " after " << step.area;
        }
    }
}

TEST(CarZones, TheCarDoesNotHideSectorsWhenItStarts) {
    MiniPark park;
    park.obj("Left_Env").set_active(true);
    // Gives start-up work three frames to run; a check right away would miss a sector hidden a
    // frame later.
    park.frames(3);
    EXPECT_TRUE(park.active("Left_Env"));
}

TEST(HorseFigures, ShowsEveryFigureAndLogsTheCountOncePerFigure) {
    for (int figures : {0, 1, 3}) {
        SCOPED_TRACE(std::to_string(figures) + " figures");
        MiniPark park({.horse_figures = figures});
        Ghora_Point_IM& ride = *park.obj("Horse_Ride").get_component<Ghora_Point_IM>();
        EXPECT_EQ(ride.Ghora_Players, &park.obj("Ghora_Players"));
        // Stops the test on a wrong size, because the loop below indexes the holder by figure
        // number.
        ASSERT_EQ(ride.Ghora_Players_Holder.size(), static_cast<std::size_t>(figures));
        for (int i = 0; i < figures; ++i) {
            EXPECT_EQ(ride.Ghora_Players_Holder[i], &park.obj("Horse_Figure" + std::to_string(i)));
            EXPECT_TRUE(park.active("Horse_Figure" + std::to_string(i)));
        }
        const auto log = park.plain_log();
        // With 3 figures the line "3" must appear three times; with none, the line "0" must not
        // appear at all.
        EXPECT_EQ(std::count(log.begin(), log.end(), std::to_string(figures)), figures);
    }
}

}  // namespace
