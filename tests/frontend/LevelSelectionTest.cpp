/*
 * Drives the level selection scene through a simulated world and checks what a player or the next
 * start would find: open levels, applied settings, the loading bar, the scene change and the
 * stored values. A test puts values into the store or the settings singleton, loads the scene,
 * runs one frame so that the start code has taken effect, then presses buttons by object name.
 * Time passes only through the frame and second counts a test asks for, so the loading checks can
 * name the very frame on which something happens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontWorld.h"
#include "audio/AudioIM.h"
#include "frontend/Level_Selection_Script.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "state/Singleton_Cls.h"
#include "state/StaticVariables.h"

namespace {

using Lines = std::vector<std::string>;

class LevelSelection : public ::testing::Test {
protected:
    // Values for the store must be set before this call. The log is emptied last, so that a later
    // take_log holds only what the test's own action wrote.
    void start_screen() {
        world.load("Level_Selection_Scene");
        world.frames(1);
        world.take_log();
    }
    float fill() { return world.obj("Loading_Bar").get_component<platform::Image>()->fill_amount(); }
    FrontWorld world;
};

TEST_F(LevelSelection, EveryStartOpensAllTenLevelsWhateverWasStored) {
    // Start overwrites the stored number: 11 comes down to 10 just as 0 goes up to it. The same
    // world serves all passes, so each load must also put the locks and the bar back.
    for (const int stored : {0, 1, 3, 11}) {
        SCOPED_TRACE(stored);
        world.set_store("Level_To_Load", stored);
        start_screen();
        EXPECT_EQ(world.store("Level_To_Load"), 10);
        for (int i = 0; i < 10; ++i) {
            const std::string n = std::to_string(i);
            EXPECT_FALSE(world.active("Locks" + n)) << n;
            EXPECT_TRUE(world.obj("Level_Buttons" + n).get_component<platform::Button>()->interactable) << n;
        }
        EXPECT_FALSE(world.active("Loading_Image"));
        EXPECT_EQ(fill(), 0.0f);
    }
}

TEST_F(LevelSelection, StartStoresAndAppliesTheSettings) {
    struct Case {
        int sound;
        float volume;
    };
    // Sound mode 0 gives full volume and 1 mutes; 2 gives full volume here, whereas the main menu
    // leaves the volume alone for it. The listener begins at 0.5, so neither result can be left
    // over.
    for (const Case c : {Case{0, 1.0f}, Case{1, 0.0f}, Case{2, 1.0f}}) {
        SCOPED_TRACE(c.sound);
        Singleton_Cls::Instance()->Sound_Mode = c.sound;
        Singleton_Cls::Instance()->quality_Integer = 4;
        world.engine().audio().set_listener_volume(0.5f);
        world.load("Level_Selection_Scene");
        world.frames(1);
        EXPECT_FLOAT_EQ(world.engine().audio().listener_volume(), c.volume);
        EXPECT_EQ(world.store("Sound_Value"), c.sound);
        EXPECT_EQ(world.store("Quality_Integer"), 4);
        EXPECT_EQ(world.engine().quality_level(), 4);
        EXPECT_EQ(world.take_log(), Lines{"Level Slection Quality Vlaue4"});
    }
}

TEST_F(LevelSelection, LevelSevenLoadsThePlaySceneATenthOfASecondAfterTheBarIsFull) {
    start_screen();
    EXPECT_TRUE(world.press("Level_Buttons6"));
    // Buttons count from 0 and levels from 1, so Level_Buttons6 asks for level 7.
    EXPECT_EQ(StaticVariables::MaxLevels, 7);
    EXPECT_TRUE(world.active("Loading_Image"));
    EXPECT_FALSE(world.audio().bgMusicAudioSource->is_playing());
    EXPECT_EQ(world.audio().LoadingSoundSource->play_count(), 1);
    // The bar is full on frame 101 after the press, not on frame 100. The scene then holds for
    // five more frames and changes on the sixth, which is the tenth of a second.
    world.frames(100);
    EXPECT_LT(fill(), 1.0f);
    world.frames(1);
    EXPECT_EQ(fill(), 1.0f);
    world.frames(5);
    EXPECT_EQ(world.scene_name(), "Level_Selection_Scene");
    world.frames(1);
    EXPECT_EQ(world.scene_name(), "Game_Play_Scene");
    EXPECT_EQ(StaticVariables::MaxLevels, 7);
}

TEST_F(LevelSelection, TheLastOfTwoPressesWins) {
    start_screen();
    EXPECT_TRUE(world.press("Level_Buttons1"));
    world.frames(40);
    // The loading screen is in front of the level buttons now: only the
    // handler hears a second choice.
    EXPECT_TRUE(world.click("Level_Buttons4"));
    EXPECT_EQ(world.audio().LoadingSoundSource->play_count(), 2);
    // The bar goes on from where it was.
    world.frames(61);
    EXPECT_EQ(fill(), 1.0f);
    world.frames(6);
    EXPECT_EQ(world.scene_name(), "Game_Play_Scene");
    EXPECT_EQ(StaticVariables::MaxLevels, 5);
}

TEST_F(LevelSelection, BackWhileFillingStoresTheSettingsAndLeavesAtOnce) {
    start_screen();
    EXPECT_TRUE(world.press("Level_Buttons2"));
    world.frames(30);
    // Changed after start, which stores the settings too, so the values checked below can only
    // come from the Back handler.
    Singleton_Cls::Instance()->quality_Integer = 2;
    Singleton_Cls::Instance()->Sound_Mode = 1;
    EXPECT_TRUE(world.press("Back_Button_Pressed"));
    EXPECT_EQ(world.store("Quality_Integer"), 2);
    EXPECT_EQ(world.store("Sound_Value"), 1);
    world.frames(1);
    EXPECT_EQ(world.scene_name(), "Main_Menu_Scene");
    // About 71 frames of filling and 6 of waiting were left, well under three seconds: a level
    // load still pending would have replaced the menu by now.
    world.seconds(3);
    EXPECT_EQ(world.scene_name(), "Main_Menu_Scene");
}

TEST_F(LevelSelection, PauseAndQuitWriteTheSameLines) {
    start_screen();
    Singleton_Cls::Instance()->quality_Integer = 5;
    Singleton_Cls::Instance()->Sound_Mode = 0;
    const Lines expected{"Level Selection Quiting Game", "Quality_Integer5", "Sound_Value0"};
    // Even the call with false, the end of a pause, writes the settings.
    world.engine().send_pause(false);
    EXPECT_EQ(world.store("Quality_Integer"), 5);
    EXPECT_EQ(world.take_log(), expected);
    // Spoilt on purpose, so that the quit has to write the 5 itself.
    world.set_store("Quality_Integer", 0);
    world.engine().finish_quit();
    EXPECT_EQ(world.store("Quality_Integer"), 5);
    EXPECT_EQ(world.take_log(), expected);
}

}  // namespace
