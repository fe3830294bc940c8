/*
 * Plays through the main menu in a simulated world: settings, panels, sliding and pulsing buttons,
 * mode choice and the outgoing links. Two copies of each setting matter throughout: the stored
 * one, read at start, and the one in the singleton, which the buttons change and which reaches the
 * store at a pause or quit. Tests therefore seed the store before loading the scene, run a frame,
 * and then compare both copies along with the log, the click count and the reported events. Waits
 * in seconds are matched to the fades and slides, since a panel or button in motion can change
 * what a press reaches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontWorld.h"
#include "frontend/Choice_Mark.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/services/RecordingAdService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "services/ZelvoAds.h"
#include "state/Singleton_Cls.h"

namespace {

using Lines = std::vector<std::string>;

class MainMenu : public ::testing::Test {
protected:
    // Loading again within a test stands for a new start of the game: the store stays, and the
    // singleton is filled from it afresh. The start lines are dropped from the log.
    void start_menu() {
        world.load("Main_Menu_Scene");
        world.frames(1);
        world.take_log();
    }
    float volume() { return world.engine().audio().listener_volume(); }
    FrontWorld world;
};

TEST_F(MainMenu, FirstRunAppliesQualityZeroAndFullVolume) {
    // Quality and volume are moved away from the expected values first, so that 0 and 1.0 must
    // have been applied by the start. Nothing is stored here, and both settings are then read as
    // 0.
    world.engine().set_quality_level(4);
    world.engine().audio().set_listener_volume(0.25f);
    world.load("Main_Menu_IM");
    world.frames(1);
    EXPECT_EQ(world.engine().quality_level(), 0);
    EXPECT_FLOAT_EQ(volume(), 1.0f);
    EXPECT_EQ(world.take_log(), (Lines{"Main Menu  Start Quality_Integer0", "Main Menu  Start Sound_Value0"}));
    EXPECT_FALSE(world.active("Exit_Panel"));
    EXPECT_FALSE(world.active("Quality_Panel"));
    EXPECT_FALSE(world.active("Sound_Panel"));
    EXPECT_FALSE(world.active("ModeSelection"));
    EXPECT_FALSE(world.active("privacy_policy_Panel"));
}

TEST_F(MainMenu, StoredSoundValueSetsTheListenerVolumeOnlyForZeroAndOne) {
    struct Case {
        int stored;
        float expected;
    };
    // Only 0 and 1 touch the volume. For 2 and -1 the listener keeps the 0.4 set just before, yet
    // the odd value is still copied into Sound_Mode unchanged.
    for (const Case c : {Case{0, 1.0f}, Case{1, 0.0f}, Case{2, 0.4f}, Case{-1, 0.4f}}) {
        SCOPED_TRACE(c.stored);
        world.engine().audio().set_listener_volume(0.4f);
        world.set_store("Sound_Value", c.stored);
        world.set_store("Quality_Integer", 3);
        start_menu();
        EXPECT_FLOAT_EQ(volume(), c.expected);
        EXPECT_EQ(Singleton_Cls::Instance()->Sound_Mode, c.stored);
        EXPECT_EQ(world.engine().quality_level(), 3);
    }
}

TEST_F(MainMenu, AQualityChoiceLivesOnlyInTheSingletonUntilAPause) {
    world.set_store("Quality_Integer", 2);
    start_menu();
    EXPECT_TRUE(world.press("Quality_Button"));
    world.take_log();
    // Counted after the panel has been opened, so that the difference belongs to the quality
    // choice alone.
    const int clicks = world.clicks();
    EXPECT_TRUE(world.press("Fantastic"));
    EXPECT_EQ(world.engine().quality_level(), 5);
    EXPECT_EQ(Singleton_Cls::Instance()->quality_Integer, 5);
    EXPECT_EQ(world.store("Quality_Integer"), 2);
    EXPECT_EQ(world.take_log(), Lines{"Singleton Value5"});
    // The click and the restarted click of the sound sequence.
    EXPECT_EQ(world.clicks(), clicks + 2);

    // Killed without a pause: the next start goes back to the stored level.
    start_menu();
    EXPECT_EQ(world.engine().quality_level(), 2);

    // Low is level 1, unlike both the stored 2 and the unsaved 5, so the 1 found after the restart
    // can only have come through the pause.
    EXPECT_TRUE(world.press("Quality_Button"));
    EXPECT_TRUE(world.press("Low"));
    world.engine().send_pause(true);
    EXPECT_EQ(world.store("Quality_Integer"), 1);
    start_menu();
    EXPECT_EQ(world.engine().quality_level(), 1);
}

TEST_F(MainMenu, SoundButtonsChangeTheVolumeAtOnceAndTheStoreNot) {
    start_menu();
    EXPECT_TRUE(world.press("Sound_Button"));
    EXPECT_TRUE(world.press("Sound_Off"));
    EXPECT_FLOAT_EQ(volume(), 0.0f);
    EXPECT_EQ(Singleton_Cls::Instance()->Sound_Mode, 1);
    // The store still has the 0 it started with although the singleton already says 1: a sound
    // choice, like a quality choice, is not saved by its button.
    EXPECT_EQ(world.store("Sound_Value"), 0);
    EXPECT_TRUE(world.press("Sound_On"));
    EXPECT_FLOAT_EQ(volume(), 1.0f);
    EXPECT_EQ(Singleton_Cls::Instance()->Sound_Mode, 0);
}

TEST_F(MainMenu, OkClosesTheQualityPanelThenTheSoundPanelInTwoSeconds) {
    start_menu();
    EXPECT_TRUE(world.press("Quality_Button"));
    // No finger opens the sound panel through the quality panel: the order of
    // closing with both up is the handler's own.
    EXPECT_TRUE(world.click("Sound_Button"));
    // One second lets both panels finish fading in; the half-way opacities below count on a start
    // from exactly 1.
    world.seconds(1);
    auto opacity = [&](const char* name) { return world.obj(name).get_component<platform::Panel>()->opacity(); };
    EXPECT_FLOAT_EQ(opacity("Quality_Panel"), 1.0f);
    EXPECT_FLOAT_EQ(opacity("Sound_Panel"), 1.0f);
    world.take_log();

    // The OK in front (the sound panel's) closes both, the quality panel first.
    EXPECT_TRUE(world.press("Sound_Panel/Ok_Pressed"));
    EXPECT_EQ(world.take_log(), Lines{"delaying"});
    // The fades run one after the other: the quality panel goes from 1 to 0 in the first second,
    // the sound panel in the next. Half a second into each the opacity is 0.5, and the tolerance
    // of 0.02 is a little more than one frame's share, 1/60.
    world.seconds(0.5);
    EXPECT_NEAR(opacity("Quality_Panel"), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(opacity("Sound_Panel"), 1.0f);
    world.seconds(0.5);
    EXPECT_FALSE(world.active("Quality_Panel"));
    EXPECT_TRUE(world.active("Sound_Panel"));
    world.seconds(0.5);
    EXPECT_NEAR(opacity("Sound_Panel"), 0.5f, 0.02f);
    world.seconds(0.5);
    EXPECT_FALSE(world.active("Sound_Panel"));
}

TEST_F(MainMenu, TheExitPanelsHandlersAreSilent) {
    start_menu();
    // The count must be the same after four presses, so opening the question, No and Yes all make
    // no click.
    const int clicks = world.clicks();
    EXPECT_TRUE(world.press("Quit_Button"));
    EXPECT_TRUE(world.active("Exit_Panel"));
    EXPECT_TRUE(world.press("No_Button"));
    EXPECT_FALSE(world.active("Exit_Panel"));
    EXPECT_TRUE(world.press("Quit_Button"));
    EXPECT_TRUE(world.press("Yes_Pressed"));
    EXPECT_EQ(world.clicks(), clicks);
    // Yes only files a request with the engine: the world keeps running, and the events can still
    // be read afterwards.
    EXPECT_TRUE(world.engine().quit_requested());
    EXPECT_EQ(world.events(), (Lines{"level_started_MainMenu__Exit", "level_started_MainMenu__Exit_No",
                                     "level_started_MainMenu__Exit", "level_started_MainMenu__Exit_Yes"}));
}

// While the exit question is up, no tap reaches the menu behind it: the
// levels button stays where it is and the scene does not change.
TEST_F(MainMenu, TheExitQuestionTakesTheTapsMeantForTheMenuBehindIt) {
    start_menu();
    ASSERT_TRUE(world.press("Quit_Button"));
    const int clicks = world.clicks();
    // Unlike press, tap is used here for its account of a refusal: whether the click got through
    // and, if not, what stood in the way.
    const TestWorld::Tap covered = world.tap("LoadScene3");
    EXPECT_FALSE(covered.clicked);
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the message and leaves the coordinates after it open.
    EXPECT_EQ(covered.problem.rfind("Exit_Panel covers LoadScene3 at ", 0), 0u) << covered.problem;
    world.frames(1);
    EXPECT_EQ(world.scene_name(), "Main_Menu_Scene");
    EXPECT_EQ(world.clicks(), clicks);

    // The same button works once the question is gone, which shows that the panel stopped the tap
    // and not the state of the button.
    ASSERT_TRUE(world.press("No_Button"));
    EXPECT_TRUE(world.press("LoadScene3"));
    world.frames(1);
    EXPECT_EQ(world.scene_name(), "Level_Selection_Scene");
}

TEST_F(MainMenu, PlaySlidesFourButtonsAndFivePulsesRun) {
    start_menu();
    // Taken before the press, because the slide changes the local position and Back is expected to
    // restore this one.
    const platform::Vec3 play_home = world.obj("Play_Button").transform().local_position();
    EXPECT_TRUE(world.press("Play_Button"));
    EXPECT_TRUE(world.active("ModeSelection"));
    EXPECT_FALSE(world.active("MainMenu"));
    EXPECT_EQ(world.events(), Lines{"level_started_MainMenu__Play"});
    // Two seconds bring all four slides to their end, so the positions can be compared almost
    // exactly.
    world.seconds(2);
    auto local = [&](const char* name) { return world.obj(name).transform().local_position(); };
    EXPECT_NEAR(local("Play_Button").y, 898.0f, 0.001f);
    EXPECT_NEAR(local("Play_Button").x, 0.0f, 0.001f);
    EXPECT_NEAR(local("Rate_Us_Button").x, -1361.0f, 0.001f);
    EXPECT_NEAR(local("More_Game_Button").y, -31.0f, 0.001f);
    EXPECT_NEAR(local("Privacy_Button").x, -1000.0f, 0.001f);
    EXPECT_NEAR(local("Privacy_Button").y, 0.0f, 0.001f);

    EXPECT_TRUE(world.press("Backbtn"));
    EXPECT_TRUE(world.active("MainMenu"));
    EXPECT_FALSE(world.active("ModeSelection"));
    // Every pulse is at its peak half a second into a cycle; the later three
    // began at the press, 2 s ago.
    world.seconds(0.5);
    // For the three that began at the press this is 2.5 s, again half a second into a cycle
    // because 2 s is a whole number of cycles. The peak is 1.4 times the normal size.
    for (const char* name : {"Play_Button", "No_Button", "Quit_Button", "Quality_Button", "Sound_Button"}) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(world.obj(name).transform().local_scale().x, 1.4f, 0.02f);
    }
    EXPECT_NEAR(local("Play_Button").y, play_home.y, 0.001f);  // home again
    // These three slide but do not pulse, so their scale must not have moved at all.
    for (const char* name : {"Rate_Us_Button", "More_Game_Button", "Privacy_Button"}) {
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(world.obj(name).transform().local_scale().x, 1.0f);
    }
}

// A slid button is out of reach from its first frame of leaving until it has
// come to rest; what lies under its path gets the taps instead.
TEST_F(MainMenu, SlidingButtonsTakeNoTapsUntilTheyHaveArrived) {
    start_menu();
    const char* const slid[] = {"Play_Button", "Rate_Us_Button", "More_Game_Button", "Privacy_Button"};
    const auto tappable = [&](const char* name) {
        return world.obj(name).get_component<platform::Button>()->interactable;
    };
    EXPECT_TRUE(world.press("Play_Button"));
    for (const char* name : slid) EXPECT_FALSE(tappable(name)) << name;
    EXPECT_TRUE(tappable("Quality_Button"));  // pulses in place, and stays
    // Half-way through the two-second slide: the tap must be refused because of the button's own
    // state, and the privacy panel must stay shut.
    world.seconds(1);
    EXPECT_EQ(world.tap("Privacy_Button").problem, "Privacy_Button is not interactable");
    EXPECT_FALSE(world.active("privacy_policy_Panel"));
    // The mode buttons under play's path take their taps all the while.
    EXPECT_TRUE(world.obj("Level_Selection_Scene2").get_component<platform::Button>()->interactable);
    // Together with the second above this makes 2.05 s, just past the end of the slide.
    world.seconds(1.05);
    for (const char* name : slid) EXPECT_TRUE(tappable(name)) << name;
    EXPECT_TRUE(world.press("Backbtn"));
    // No frame runs between Back and this press, so Back must put the button home, ready for taps,
    // at once and not by a slide in reverse.
    EXPECT_TRUE(world.press("Privacy_Button"));
    EXPECT_TRUE(world.active("privacy_policy_Panel"));
}

// The quality and sound panels mark the choice in force as it changes.
TEST_F(MainMenu, TheSettingsPanelsMarkTheCurrentChoice) {
    world.set_store("Quality_Integer", 2);
    world.set_store("Sound_Value", 1);
    start_menu();
    // Runs a frame first, so that the mark can catch up with a setting that has just changed. No
    // marked button gives an empty name, which lets one comparison cover both cases.
    const auto marked = [&](const char* panel) -> std::string {
        world.frames(1);
        platform::GameObject* button = world.obj(panel).get_component<Choice_Mark>()->marked();
        return button != nullptr ? button->name() : "";
    };
    ASSERT_TRUE(world.press("Quality_Button"));
    EXPECT_EQ(marked("Quality_Panel"), "Average");
    EXPECT_TRUE(world.active("Quality_Panel/Chosen_Tick"));
    ASSERT_TRUE(world.press("Fantastic"));
    EXPECT_EQ(marked("Quality_Panel"), "Fantastic");
    // The frame stands around the chosen button, behind it.
    const platform::Rect frame = world.obj("Quality_Panel/Chosen_Frame").get_component<platform::Panel>()->rect;
    const platform::Rect chosen = world.obj("Fantastic").get_component<platform::Button>()->rect;
    EXPECT_LT(frame.x, chosen.x);
    EXPECT_GT(frame.x + frame.w, chosen.x + chosen.w);
    // Both settings panels have a child called Ok_Pressed, so the path has to name the panel. The
    // second that follows waits out its fade before the next button is pressed.
    ASSERT_TRUE(world.press("Quality_Panel/Ok_Pressed"));
    world.seconds(1);
    ASSERT_TRUE(world.press("Sound_Button"));
    EXPECT_EQ(marked("Sound_Panel"), "Sound_Off");
    ASSERT_TRUE(world.press("Sound_On"));
    EXPECT_EQ(marked("Sound_Panel"), "Sound_On");
    // A sound setting the menu never writes marks nothing.
    Singleton_Cls::Instance()->Sound_Mode = 2;
    EXPECT_EQ(marked("Sound_Panel"), "");
    EXPECT_FALSE(world.active("Sound_Panel/Chosen_Tick"));
}

TEST_F(MainMenu, AModeIsStoredAndReportedBeforeTheCharactersAppear) {
    start_menu();
    EXPECT_TRUE(world.press("Play_Button"));
    // Taken after Play, so that only the mode button is measured: it makes no click.
    const int clicks = world.clicks();
    EXPECT_TRUE(world.press("Level_Selection_Scene2"));
    // The press itself stores and reports the mode, while the scene changes only on the next
    // frame. Whatever the next scene reads from MyMode is therefore in place before it loads.
    EXPECT_EQ(world.scene_name(), "Main_Menu_Scene");
    EXPECT_EQ(world.store("MyMode"), 2);
    // Play has already reported an event of its own, hence the look at the last one only.
    EXPECT_EQ(world.events().back(), "level_started_Started_Level__2");
    EXPECT_EQ(world.clicks(), clicks);
    world.frames(1);
    EXPECT_EQ(world.scene_name(), "Player_Selection_IM");
}

TEST_F(MainMenu, PauseAndQuitStoreBothSettingsAndLogInTheirOwnOrders) {
    world.set_store("Quality_Integer", 1);
    start_menu();
    EXPECT_TRUE(world.press("Quality_Button"));
    EXPECT_TRUE(world.press("Good"));
    EXPECT_TRUE(world.press("Quality_Panel/Ok_Pressed"));
    // The quality panel needs this second to fade out before the sound button behind it is
    // pressed.
    world.seconds(1);
    EXPECT_TRUE(world.press("Sound_Button"));
    EXPECT_TRUE(world.press("Sound_Off"));
    world.take_log();
    for (const bool paused : {true, false}) {
        // Reset in each pass, so that both the pause and the return from it have to write the 3,
        // the level of the Good button.
        world.set_store("Quality_Integer", 0);
        world.engine().send_pause(paused);
        EXPECT_EQ(world.store("Quality_Integer"), 3);
        EXPECT_EQ(world.store("Sound_Value"), 1);
        EXPECT_EQ(world.take_log(), (Lines{"Quality_Integer3", "Sound_Value1", "Quiting Game"}));
    }
    // This time the sound value is spoilt, so the 1 below must come from the quit. The order of
    // the lines differs as well: quitting logs its own line before the settings, a pause after
    // them.
    world.set_store("Sound_Value", 0);
    world.engine().finish_quit();
    EXPECT_EQ(world.store("Sound_Value"), 1);
    EXPECT_EQ(world.take_log(), (Lines{"Quiting Game", "Quality_Integer3", "Sound_Value1"}));
}

TEST_F(MainMenu, PrivacyPanelOpensAndCloses) {
    start_menu();
    EXPECT_TRUE(world.press("Privacy_Button"));
    EXPECT_TRUE(world.active("privacy_policy_Panel"));
    EXPECT_TRUE(world.press("Cross_Pressed"));
    EXPECT_FALSE(world.active("privacy_policy_Panel"));
    // Unlike Play, Rate and More, the privacy button and its cross report nothing.
    EXPECT_TRUE(world.events().empty());
}

TEST_F(MainMenu, RateAndMoreGamesOpenTheirAddressesAndReportFirst) {
    world.load("Main_Menu_Scene");
    // The menu relies on its scene's facade; this one serves when the scene has none.
    world.scene().create("Test_Ads").add_component<ZelvoAds>();
    world.frames(1);
    EXPECT_TRUE(world.press("Rate_Us_Button"));
    EXPECT_TRUE(world.press("More_Game_Button"));
    EXPECT_EQ(world.events(), (Lines{"level_started_MainMenu__Rate", "level_started_MainMenu__More"}));
    EXPECT_EQ(world.urls(), (Lines{platform::RecordingAdService::kDefaultRateUsAddress,
                                   platform::RecordingAdService::kDefaultMoreAppsAddress}));
}

}  // namespace
