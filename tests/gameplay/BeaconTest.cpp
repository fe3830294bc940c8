#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ParkWorld.h"
#include "audio/SoundSynth.h"
#include "gameplay/Camera_View.h"
#include "gameplay/Edge_Pointer.h"
#include "gameplay/Game_Play_IM.h"
#include "gameplay/MainScript.h"
#include "gameplay/Mission.h"
#include "gameplay/Mission_Beacon.h"
#include "gameplay/Mission_Board.h"
#include "gameplay/Time_Up_Result.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipBank.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "state/StaticVariables.h"

namespace {

using platform::GameObject;
using platform::Vec3;

constexpr float kRide = 3.0f;

// The test engine makes no clips of its own: the time-up sound's, as the game makes it.
void add_time_up_clip(platform::Engine& engine) { engine.clips().add(SoundSynth::make("Time_Up_Soft")); }

// The level road at one level, its beacon and pointer at hand.
class BeaconPark : public ParkWorld {
public:
    explicit BeaconPark(int level) : ParkWorld({.scene = "Game_Play_Scene", .selected_gun = 2, .max_levels = level}) {
        frames(1);
    }

    Game_Play_IM& gm() { return *obj("Script_Holder").get_component<Game_Play_IM>(); }
    Mission_Board& board() { return *obj("Mission_Board").get_component<Mission_Board>(); }
    Mission_Beacon& beacon() { return *obj("Beacon").get_component<Mission_Beacon>(); }
    Edge_Pointer& pointer() { return *obj("Edge_Pointer").get_component<Edge_Pointer>(); }
    std::string target() { return beacon().target() != nullptr ? beacon().target()->Code : ""; }
    Vec3 at(const std::string& path) { return obj(path).transform().position(); }
    // Where the beacon's light stands, on the ground.
    Vec3 light() { return at("Beacon_Light"); }
    testing::AssertionResult tap_row(int row) { return press("Mission_List/Row" + std::to_string(row)); }
    void ride(void (Game_Play_IM::*in)(), void (Game_Play_IM::*out)()) {
        (gm().*in)();
        seconds(kRide + 0.1);
        (gm().*out)();
        frames(2);
    }
    void ride_swing() {
        ride(&Game_Play_IM::Horizontal_Jhoola_Get_In_Pressed, &Game_Play_IM::Horizontal_Jhoola_Get_Out_Pressed);
    }
    void ride_horses() { ride(&Game_Play_IM::Ghoora_Jhoola_Ger_In_Pressed, &Game_Play_IM::Ghoora_Jhoola_Ger_Out_Pressed); }
    void expect_over(const std::string& place) {
        const Vec3 want = at(place);
        EXPECT_NEAR(light().x, want.x, 1e-3f) << place;
        EXPECT_NEAR(light().z, want.z, 1e-3f) << place;
    }
    std::vector<int> aimed_rows() {
        std::vector<int> rows;
        for (std::size_t i = 0; i < board().missions().size(); ++i) {
            if (active("Mission_List/Row" + std::to_string(i) + "/Aim")) rows.push_back(static_cast<int>(i));
        }
        return rows;
    }
};

TEST(Beacon, StandsOverTheFirstMissionNotDoneMovesOnWhenItIsDoneAndGoesWithTheWin) {
    BeaconPark park(1);  // a swing, the horses
    EXPECT_EQ(park.target(), "Ride_Swing");
    EXPECT_TRUE(park.active("Beacon_Light"));
    EXPECT_EQ(park.aimed_rows(), std::vector<int>{0});
    park.ride_swing();
    ASSERT_TRUE(park.active("Mission_List/Row0/Tick"));
    EXPECT_EQ(park.target(), "Ride_Horses");
    park.expect_over("Horses_Place");
    EXPECT_EQ(park.aimed_rows(), std::vector<int>{1});
    // The arrow bobs above the place, its tip never down on the roof.
    const float place_y = park.at("Horses_Place").y;
    float low = 1e9f;
    float high = -1e9f;
    for (int i = 0; i < 120; ++i) {
        park.frames(1);
        low = std::min(low, park.at("Beacon_Arrow").y);
        high = std::max(high, park.at("Beacon_Arrow").y);
    }
    EXPECT_GT(low, place_y + 2.0f);
    EXPECT_GT(high - low, 0.8f) << "it does not bob";
    park.ride_horses();
    ASSERT_TRUE(park.board().won());
    EXPECT_EQ(park.target(), "");
    EXPECT_FALSE(park.active("Beacon_Light"));
    EXPECT_TRUE(park.aimed_rows().empty());
    EXPECT_FALSE(park.pointer().showing());
}

TEST(Beacon, ATappedLineTakesItThereUntilThatMissionIsDone) {
    BeaconPark park(3);  // a swim, the circus, the horses
    ASSERT_EQ(park.target(), "Swim");
    ASSERT_TRUE(park.tap_row(2));
    park.frames(1);
    EXPECT_EQ(park.target(), "Ride_Horses");
    park.expect_over("Horses_Place");
    EXPECT_EQ(park.aimed_rows(), std::vector<int>{2});
    // The circus visited on the way: still the horses, as the child asked.
    park.put("Dummy2", {0, 0, 65});
    park.frames(2);
    ASSERT_TRUE(park.active("Mission_List/Row1/Tick"));
    EXPECT_EQ(park.target(), "Ride_Horses");
    // A done line changes nothing.
    EXPECT_TRUE(park.tap_row(1));
    park.frames(1);
    EXPECT_EQ(park.target(), "Ride_Horses");
    park.ride_horses();
    EXPECT_EQ(park.target(), "Swim") << "back to the first mission not done";
    park.expect_over("Pool_Place");
    // Once the time is up it is gone: the time-up panel takes the finger, and
    // the line's handler itself (which no finger reaches now) brings nothing back.
    MainScript::targetTime = 0.01f;
    park.frames(2);
    ASSERT_TRUE(park.active("Time_Up"));
    EXPECT_FALSE(park.active("Beacon_Light"));
    const TestWorld::Tap covered = park.tap("Mission_List/Row0");
    EXPECT_EQ(covered.problem.rfind("Time_Up covers Row0 at ", 0), 0u) << covered.problem;
    EXPECT_TRUE(park.click("Mission_List/Row0"));
    park.frames(1);
    EXPECT_EQ(park.target(), "");
}

// Where the beacon stands for a goal depends on where the child is: the
// nearer swing, the lift before a slide's mouth, the car before a drive.
TEST(Beacon, EachGoalShowsThePlaceToGoFromWhereTheChildIs) {
    struct Case {
        int level;
        int row;
        Vec3 child;
        bool driving;
        const char* place;  // null: the car itself
    };
    const Case cases[] = {
        {1, 0, {-25, 0, -18}, false, "Pendulum_Swing_Place"},
        {1, 0, {18, 0, 8}, false, "Flying_Swing_Place"},
        {1, 1, {0, 0, -12}, false, "Horses_Place"},
        {3, 0, {0, 0, -12}, false, "Pool_Place"},
        {3, 1, {0, 0, -12}, false, "Circus_Place"},
        {4, 0, {0, 0, -12}, false, "Lift_Place"},
        {4, 1, {0, 0, -12}, false, "Lift_Place"},      // the orange slide: up first
        {4, 1, {-20, 12.05f, 16}, false, "Slide_Place2"},  // on the platform
        {5, 2, {0, 0, -12}, false, "Wheel_Place"},
        {8, 0, {0, 0, -12}, false, "Village_Place"},
        {9, 1, {0, 0, -12}, false, "Gate_Place"},
        {2, 0, {0, 0, -12}, false, nullptr},  // gate by car: to the car first
        {2, 0, {0, 0, -12}, true, "Gate_Place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " row " + std::to_string(c.row));
        BeaconPark park(c.level);
        if (c.driving) {
            park.gm().Get_In_Pressed();
            park.frames(1);
        }
        const Mission& mission = *park.board().missions()[static_cast<std::size_t>(c.row)];
        const GameObject* place = mission.place(c.child);
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->name(), c.place != nullptr ? c.place : "Car");
    }
}

// The beacon follows a place that moves: the parked car pushed aside.
TEST(Beacon, FollowsTheCarItStandsOver) {
    BeaconPark park(2);
    ASSERT_EQ(park.target(), "Drive_To_Gate");
    park.expect_over("Car");
    park.put("Car", {4, 0.1f, -20});
    park.frames(2);
    park.expect_over("Car");
}

// The pointer shows while the beacon is out of the picture, at the edge on
// the beacon's side, clear of the walking stick, with the mission's picture.
TEST(EdgePointer, ShowsTheWayToABeaconOutOfThePicture) {
    struct Case {
        Vec3 child;
        bool showing;
        float angle;  // degrees: 0 right, 90 down, 180 left
    };
    // Level 3's swim: the pool at (-20, 47); the child's camera looks along +z.
    const Case cases[] = {
        {{-5, 0, 25}, false, 0},    // ahead, a little to the left
        {{60, 0, 47}, true, 180},   // far to the right of it: points left
        {{-75, 0, 40}, true, 0},    // to its left: points right
        {{-20, 0, 75}, true, 90},   // past it: turn round, down the screen
        {{10, 0, 72}, true, 175},   // behind on the left: on the left, beside the checklist and the stick
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("child at " + std::to_string(c.child.x) + ", " + std::to_string(c.child.z));
        BeaconPark park(3);
        park.put("Dummy2", c.child);
        park.frames(3);
        ASSERT_EQ(park.target(), "Swim");
        Edge_Pointer& pointer = park.pointer();
        EXPECT_EQ(pointer.showing(), c.showing);
        if (!c.showing) continue;
        EXPECT_NEAR(std::remainder(pointer.angle() - c.angle, 360.0f), 0.0f, 35.0f);
        const platform::Rect badge = pointer.Badge->canvas_rect();
        EXPECT_GE(badge.x, 0.0f);
        EXPECT_GE(badge.y, 0.0f);
        EXPECT_LE(badge.x + badge.w, 1920.0f);
        EXPECT_LE(badge.y + badge.h, 1080.0f);
        // Neither the badge nor the arrow's tip on the walking stick or the checklist.
        const platform::Rect tip = pointer.Faces[0]->canvas_rect();
        for (const char* clear : {"Joystick", "Mission_List"}) {
            const platform::Rect r = park.obj(clear).get_component<platform::Widget>()->canvas_rect();
            for (const platform::Rect& piece : {badge, tip}) {
                const bool covers =
                    piece.x < r.x + r.w && piece.x + piece.w > r.x && piece.y < r.y + r.h && piece.y + piece.h > r.y;
                EXPECT_FALSE(covers) << clear;
            }
        }
        EXPECT_EQ(pointer.Badge->kind, platform::ImageKind::Swim);
    }
}

TEST(CameraView, APointFallsWhereThePictureShowsIt) {
    BeaconPark park(1);
    GameObject& eye = park.scene().create("Test_Eye");
    auto& camera = eye.add_component<platform::Camera>(0.0f, 60.0f);
    const float edge = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    struct Case {
        Vec3 point;
        float x;
        float y;
        bool ahead;
    };
    const Case cases[] = {
        {{0, 0, 10}, 0, 0, true},
        {{edge * Camera_View::kAspect, 0, 10}, 1, 0, true},
        {{0, -edge, 10}, 0, -1, true},
        {{5, 0, -10}, 5 / (edge * Camera_View::kAspect), 0, false},  // behind, on the right
    };
    for (const Case& c : cases) {
        const Camera_View::Seen seen = Camera_View::see(camera, c.point);
        EXPECT_NEAR(seen.x, c.x, 1e-4f);
        EXPECT_NEAR(seen.y, c.y, 1e-4f);
        EXPECT_EQ(seen.ahead, c.ahead);
    }
    // Turned to look along +x, what lies along +x is in the middle.
    eye.transform().set_local_euler({0, 90, 0});
    const Camera_View::Seen seen = Camera_View::see(camera, {10, 0, 0});
    EXPECT_TRUE(seen.inside(0.01f));
}

TEST(TimeUp, ThePanelShowsWhatWasDoneAndItsSoftSoundPlaysOverTheMutedPark) {
    BeaconPark park(1);
    add_time_up_clip(park.engine());
    platform::AudioSource& soft = *park.obj("Time_Up_Sound").get_component<platform::AudioSource>();
    EXPECT_FALSE(soft.is_playing()) << "the panel is built hidden: no sound at the start";
    park.ride_swing();
    MainScript::targetTime = 0.01f;
    park.frames(2);
    ASSERT_TRUE(park.active("Time_Up"));
    EXPECT_EQ(park.obj("Done_Count").get_component<platform::Text>()->text, "1 of 2 done");
    EXPECT_EQ(park.obj("Kind_Line").get_component<platform::Text>()->text, "So close! Just one more next time.");
    EXPECT_TRUE(park.active("Done_Tick0"));
    EXPECT_FALSE(park.active("Done_Tick1"));
    const std::vector<Mission*>& missions = park.board().missions();
    EXPECT_EQ(park.obj("Done_Picture0").get_component<platform::Image>()->color, missions[0]->Tint);
    EXPECT_EQ(park.obj("Done_Picture1").get_component<platform::Image>()->color, Time_Up_Result::faded(missions[1]->Tint));
    EXPECT_NE(Time_Up_Result::faded(missions[1]->Tint), missions[1]->Tint);
    EXPECT_FLOAT_EQ(park.engine().audio().listener_volume(), 0.0f);
    EXPECT_TRUE(soft.is_playing());
    ASSERT_NE(soft.clip, nullptr);
    EXPECT_EQ(soft.clip->name, "Time_Up_Soft");
    // The park stays muted: nothing else in it is heard through the mute.
    for (const platform::AudioSource* source : park.scene().find_components<platform::AudioSource>()) {
        if (source == &soft) continue;
        EXPECT_FALSE(source->heard_when_muted) << source->game_object().path();
    }
    EXPECT_FLOAT_EQ(soft.gain(0.0f), soft.volume);
}

TEST(TimeUp, WithTheSoundTurnedOffThePanelIsSilent) {
    BeaconPark park(1);
    StaticVariables::soundsEnabled = false;
    MainScript::targetTime = 0.01f;
    park.frames(2);
    ASSERT_TRUE(park.active("Time_Up"));
    EXPECT_EQ(park.obj("Done_Count").get_component<platform::Text>()->text, "0 of 2 done");
    EXPECT_FALSE(park.obj("Time_Up_Sound").get_component<platform::AudioSource>()->is_playing());
    StaticVariables::soundsEnabled = true;
}

TEST(TimeUp, TheCountAndTheKindLineFollowHowCloseTheChildCame) {
    struct Case {
        std::size_t done;
        std::size_t total;
        const char* count;
        const char* line;
    };
    const Case cases[] = {
        {0, 3, "0 of 3 done", "Good try! Let's play again."},
        {2, 3, "2 of 3 done", "So close! Just one more next time."},
        {2, 5, "2 of 5 done", "Well played! Try again to do them all."},
        {0, 1, "0 of 1 done", "So close! Just one more next time."},
        {0, 0, "", "Good try! Let's play again."},  // a level without missions
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Time_Up_Result::count_line(c.done, c.total), c.count);
        EXPECT_EQ(Time_Up_Result::kind_line(c.done, c.total), c.line);
    }
}

// A level without missions still ends kindly: the line, no count, the sound.
TEST(TimeUp, ALevelWithoutMissionsHasTheLineAndTheSoundAlone) {
    ParkWorld park({.scene = "Game_Play_Scene", .selected_gun = 2, .max_levels = 0});
    add_time_up_clip(park.engine());
    // No level number: the park keeps the limit it had, here a second.
    MainScript::targetTime = 1.0f;
    park.engine().scenes().reload_scene();
    park.frames(2);
    ASSERT_FALSE(park.active("Time_Up"));
    park.seconds(1.1);
    ASSERT_TRUE(park.active("Time_Up"));
    EXPECT_EQ(park.obj("Done_Count").get_component<platform::Text>()->text, "");
    EXPECT_EQ(park.obj("Kind_Line").get_component<platform::Text>()->text, "Good try! Let's play again.");
    EXPECT_TRUE(park.obj("Time_Up_Sound").get_component<platform::AudioSource>()->is_playing());
    EXPECT_TRUE(park.scene().find_all_named("Beacon").empty());
}

}  // namespace
