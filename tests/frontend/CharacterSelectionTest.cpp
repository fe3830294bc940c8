/*
 * Drives the character selection screen through a headless world and checks what a child would
 * see, hear and find stored. The fixture loads the scene and runs one frame so that its start code
 * is done; the tests then tap buttons with press(), let time pass in whole frames and read back
 * the counter, the visible figures, the log and the store. After a scene change they read only
 * what outlives the scene: its name, the engine's load count and the store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontWorld.h"
#include "frontend/Player_Selection_IM.h"
#include "frontend/Waiting_Friend.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/Singleton_Cls.h"

namespace {

using Lines = std::vector<std::string>;

class CharacterSelection : public ::testing::Test {
protected:
    void SetUp() override {
        world.load("Player_Selection_IM");
        world.frames(1);
        world.take_log();
    }
    Player_Selection_IM& selection() { return *world.obj("Player_Selection_IM").get_component<Player_Selection_IM>(); }
    // The index of the one character on show; -1 when not exactly one is.
    int on_show() {
        // -1 means none found yet as well as no single answer, so zero figures and two figures
        // both give -1: with 2 and 5 active, the loop keeps 2 and returns at 5.
        int shown = -1;
        for (int i = 0; i < 8; ++i) {
            if (!world.active("Vehicles" + std::to_string(i))) continue;
            if (shown != -1) return -1;
            shown = i;
        }
        return shown;
    }
    float fill() { return world.obj("Loading_Bar").get_component<platform::Image>()->fill_amount(); }
    FrontWorld world;
};

TEST_F(CharacterSelection, StartsOnTheFirstChildAtFullVolume) {
    EXPECT_EQ(on_show(), 0);
    EXPECT_FALSE(world.active("Loading_Image"));
    EXPECT_EQ(fill(), 0.0f);
    EXPECT_EQ(selection().Checker, 0);
}

// Loading again without running a frame undoes the head start SetUp gives, so the tap must work
// without anything a first frame would set up.
TEST_F(CharacterSelection, ATapBeforeTheFirstFrameIsHandled) {
    world.load("Player_Selection_IM");
    EXPECT_TRUE(world.press("RIght_Arrow"));
    EXPECT_EQ(world.clicks(), 1);
    EXPECT_EQ(selection().Checker, 1);
}

TEST_F(CharacterSelection, VolumeIsFullEvenWithSoundSwitchedOff) {
    Singleton_Cls::Instance()->Sound_Mode = 1;
    world.engine().audio().set_listener_volume(0.0f);
    world.load("Player_Selection_IM");
    world.frames(1);
    EXPECT_FLOAT_EQ(world.engine().audio().listener_volume(), 1.0f);
}

// The figure shown is the counter modulo 8, so 8 shows figure 0 and 9 shows figure 1. A left press
// from 0 or from 1 gives 8, not 0, while a right press goes on past 8. The number in the log is
// not the figure's index: the presses that land on 7 down to 3 all log 3.
TEST_F(CharacterSelection, LeftPressesFollowTheCounterTable) {
    struct Step {
        const char* button;
        int checker;
        int shown;
        const char* log;  // null: nothing logged
    };
    const Step steps[] = {
        {"Left_Arrow", 8, 0, " left click 0"},  {"Left_Arrow", 7, 7, " left click 3"},
        {"Left_Arrow", 6, 6, " left click 3"},  {"Left_Arrow", 5, 5, " left click 3"},
        {"Left_Arrow", 4, 4, " left click 3"},  {"Left_Arrow", 3, 3, " left click 3"},
        {"Left_Arrow", 2, 2, " left click 2"},  {"Left_Arrow", 1, 1, " left click 1"},
        {"Left_Arrow", 8, 0, " left click 0"},  {"RIght_Arrow", 9, 1, nullptr},
        {"Left_Arrow", 8, 0, " left click 0"},  {"RIght_Arrow", 9, 1, nullptr},
        {"RIght_Arrow", 10, 2, nullptr},        {"Left_Arrow", 9, 1, " left click 1"},
    };
    int clicks = world.clicks();
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.button) + " to " + std::to_string(step.checker));
        EXPECT_TRUE(world.press(step.button));
        EXPECT_EQ(world.clicks(), ++clicks);
        EXPECT_EQ(selection().Checker, step.checker);
        EXPECT_EQ(on_show(), step.shown);
        EXPECT_EQ(world.take_log(), step.log ? Lines{step.log} : Lines{});
    }
}

TEST_F(CharacterSelection, RightPressesWrapWithoutResettingTheCounter) {
    for (int i = 1; i <= 9; ++i) {
        EXPECT_TRUE(world.press("RIght_Arrow"));
        EXPECT_EQ(selection().Checker, i);
        EXPECT_EQ(on_show(), i % 8);
    }
    EXPECT_TRUE(world.take_log().empty());
}

TEST_F(CharacterSelection, SelectStoresTheCharacterNumber) {
    struct Case {
        int rights;
        int stored;
    };
    // The stored number is the figure's index plus one: 3 presses store 4, and 8 presses wrap to
    // figure 0 and store 1. Each case loads the scene again so that the counter starts from 0.
    for (const Case c : {Case{0, 1}, Case{3, 4}, Case{7, 8}, Case{8, 1}}) {
        SCOPED_TRACE(c.rights);
        world.load("Player_Selection_IM");
        world.frames(1);
        for (int i = 0; i < c.rights; ++i) EXPECT_TRUE(world.press("RIght_Arrow"));
        EXPECT_TRUE(world.press("Select_Button_Pressed"));
        EXPECT_EQ(world.store("Selected_Gun"), c.stored);
        EXPECT_TRUE(world.active("Loading_Image"));
        EXPECT_EQ(on_show(), -1);
        // on_show() also gives -1 for two or more figures, so only this loop proves that none is
        // left.
        for (int i = 0; i < 8; ++i) EXPECT_FALSE(world.active("Vehicles" + std::to_string(i)));
    }
}

TEST_F(CharacterSelection, TheBarIsFullOnThe101stFrameAndThePlaySceneLoadsTenSecondsLater) {
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(world.press("RIght_Arrow"));
    EXPECT_TRUE(world.press("Select_Button_Pressed"));
    world.frames(100);
    EXPECT_LT(fill(), 1.0f);
    // A hundred float steps add up to just under 1, so the bar needs one more frame to be full.
    EXPECT_FLOAT_EQ(fill(), 0.999999344f);
    world.frames(1);
    EXPECT_EQ(fill(), 1.0f);
    EXPECT_FALSE(selection().yes_Load_Level);
    // Ten seconds are 600 frames of 1/60 s: after 599 the screen must still be open, and the 600th
    // brings the play scene.
    world.frames(599);
    EXPECT_EQ(world.scene_name(), "Player_Selection_IM");
    world.frames(1);
    EXPECT_EQ(world.scene_name(), "Game_Play_IM");
    EXPECT_EQ(world.store("Selected_Gun"), 4);
}

// While the child waits, the friend picked waves on the stand and the
// seconds left count down, one star going out each second: ten while the
// bar fills, then down to nothing as the ten seconds pass. The bar and the
// wait keep their own timing.
TEST_F(CharacterSelection, TheWaitShowsTheChosenFriendWavingAndTheSecondsLeft) {
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(world.press("RIght_Arrow"));
    EXPECT_FALSE(world.active("Waving5"));
    ASSERT_TRUE(world.press("Select_Button_Pressed"));
    world.frames(1);
    const Waiting_Friend& wait = *world.obj("Loading_Image").get_component<Waiting_Friend>();
    EXPECT_EQ(wait.waving(), 5);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(world.active("Waving" + std::to_string(i)), i == 5) << i;
    EXPECT_EQ(on_show(), -1) << "the choosing figures go, as before";
    const auto lit = [&] {
        int n = 0;
        for (int i = 0; i < 10; ++i) {
            n += world.obj("Star" + std::to_string(i)).get_component<platform::Image>()->color.a > 0.9f ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(wait.shown_seconds(), 10);
    EXPECT_EQ(lit(), 10);
    world.frames(100);  // the bar full on the 101st frame, the wait starting then
    EXPECT_EQ(wait.shown_seconds(), 10);
    // 3.5 s are 210 frames and leave 6.5 s, which is shown rounded up as 7. After 6.4 s more, 0.1
    // s is left and 1 is shown; the last 0.2 s runs past the end.
    world.seconds(3.5);
    EXPECT_EQ(wait.shown_seconds(), 7);
    EXPECT_EQ(lit(), 7);
    EXPECT_EQ(world.obj("Time_Left").get_component<platform::Text>()->text, "7");
    EXPECT_NEAR(selection().seconds_left(), 6.5, 0.05);
    world.seconds(6.4);
    EXPECT_EQ(wait.shown_seconds(), 1);
    world.seconds(0.2);
    EXPECT_EQ(world.scene_name(), "Game_Play_IM");
}

TEST_F(CharacterSelection, BackWhileFillingLeavesAtOnceAndNothingFollows) {
    EXPECT_TRUE(world.press("Select_Button_Pressed"));
    world.frames(50);
    const int clicks = world.clicks();
    EXPECT_TRUE(world.press("Back_Button_Pressed"));
    // Counted before the next frame runs, since clicks() looks in the current scene and Back is
    // about to change it.
    EXPECT_EQ(world.clicks(), clicks + 1);
    world.frames(1);
    EXPECT_EQ(world.scene_name(), "Main_Menu_IM");
    const auto loads = world.engine().scenes().loads_done();
    // Longer than the rest of the bar and the ten-second wait together, about 10.9 s, so a load
    // still pending would show in the count.
    world.seconds(15);
    EXPECT_EQ(world.scene_name(), "Main_Menu_IM");
    EXPECT_EQ(world.engine().scenes().loads_done(), loads);
}

TEST_F(CharacterSelection, BackDuringTheWaitAlsoWins) {
    EXPECT_TRUE(world.press("Select_Button_Pressed"));
    // The bar takes 101 frames and 300 more are 5 s of the wait, so the 6 s run below passes the
    // moment when the play scene would have loaded.
    world.frames(101 + 300);
    EXPECT_TRUE(world.press("Back_Button_Pressed"));
    world.frames(1);
    EXPECT_EQ(world.scene_name(), "Main_Menu_IM");
    world.seconds(6);
    EXPECT_EQ(world.scene_name(), "Main_Menu_IM");
}

TEST_F(CharacterSelection, ArrowsPulseForAsLongAsTheScreenIsOpen) {
    // One pulse takes a second: SetUp's frame and these 29 make half of it, and 30 more bring the
    // scale back to 1. The last check comes at 21.5 s, again halfway through a pulse.
    world.frames(29);  // half a second after the start, the arrows are smallest
    EXPECT_NEAR(world.obj("RIght_Arrow").transform().local_scale().x, 0.8f, 0.01f);
    EXPECT_NEAR(world.obj("Left_Arrow").transform().local_scale().y, 0.8f, 0.01f);
    world.frames(30);
    EXPECT_NEAR(world.obj("RIght_Arrow").transform().local_scale().x, 1.0f, 0.01f);
    world.seconds(20.5);
    EXPECT_NEAR(world.obj("Left_Arrow").transform().local_scale().z, 0.8f, 0.01f);
}

TEST_F(CharacterSelection, PauseAndQuitStoreTheSettings) {
    Singleton_Cls::Instance()->quality_Integer = 4;
    Singleton_Cls::Instance()->Sound_Mode = 1;
    world.engine().send_pause(true);
    EXPECT_EQ(world.store("Quality_Integer"), 4);
    EXPECT_EQ(world.store("Sound_Value"), 1);
    // Pausing logs the settings first, quitting logs them last. take_log() empties the log, so the
    // second list holds just the quit's lines.
    EXPECT_EQ(world.take_log(), (Lines{"Quality_Integer4", "Sound_Value1", "Quiting Game"}));
    world.engine().finish_quit();
    EXPECT_EQ(world.take_log(), (Lines{"Quiting Game", "Quality_Integer4", "Sound_Value1"}));
}

}  // namespace
