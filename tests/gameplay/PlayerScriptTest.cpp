/*
 * Checks how the player script reacts to areas, swimming and time in the small park, mostly by
 * calling its trigger hooks through enter() and leave() instead of waiting for physics contacts.
 * The fixture uses child 3, so Dummy3 is the character throughout. Effects are read from active
 * flags, tags, the speed multiplier and the log; take_new_log() hands over the lines since its
 * last call, so tests also call it to drop earlier output. Swimming is a set of timed waits, and
 * the tests step just short of and just past each deadline.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniPark.h"
#include "audio/AudioIM.h"
#include "gameplay/Blue_Slide_Script.h"
#include "gameplay/Game_Play_IM.h"
#include "gameplay/Lift_Up_Taker.h"
#include "gameplay/Player_Script.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/movement/ThirdPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/ui/Text.h"

namespace {

using Lines = std::vector<std::string>;

class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() : player(park.player(3)) {}

    float multiplier() { return player.tp_obj->move_speed_multiplier; }
    bool swim_pose() { return player.anim->get_bool("Swim_Area"); }
    std::string countdown() { return player.Appreciation_Text->text; }
    // The text can be enabled while its panel is hidden, so both must hold before the count is
    // really on screen.
    bool countdown_shown() { return player.Appreciation_Text->enabled && park.active("Add_Panel"); }

    // Must stay above player: members are built in declaration order, and the reference is taken
    // from this park.
    MiniPark park{{.selected_gun = 3}};
    Player_Script& player;
};

TEST_F(PlayerTest, StartsWithSectorsAndPanelHiddenAndFindsTheHolder) {
    for (const char* sector : {"Right_Env", "Left_Env", "Upper_Env", "Lower_Env", "Add_Panel"}) {
        EXPECT_FALSE(park.active(sector)) << sector;
    }
    EXPECT_FALSE(player.Appreciation_Text->enabled);
    EXPECT_FALSE(player.imout);
    EXPECT_EQ(player.GM_Obj, &park.gm());
    EXPECT_EQ(player.Audio_Obj, &park.audio());
    EXPECT_EQ(player.anim, park.obj("Dummy3").get_component<platform::Animator>());
    EXPECT_EQ(player.tp_obj, park.obj("Dummy3").get_component<platform::ThirdPersonController>());
    EXPECT_EQ(park.error_log(), Lines{});
}

TEST_F(PlayerTest, StartsOnceEvenWhenARideShowsItAgain) {
    // Starting hides this sector, as the test above shows. Showing it by hand makes it a marker:
    // if the ride's hiding and showing of the character ran the start again, the sector would be
    // gone.
    park.obj("Right_Env").set_active(true);
    park.gm().Horizontal_Jhoola_Get_In_Pressed();
    park.gm().Horizontal_Jhoola_Get_Out_Pressed();
    park.frames(2);
    EXPECT_TRUE(park.active("Right_Env"));
}

struct RideButtonCase {
    const char* area;
    const char* button;
};

TEST_F(PlayerTest, RideAreasShowTheirGetInButtonWhileTheCharacterStandsInThem) {
    const RideButtonCase cases[] = {{"Car_Trigger", "Get_In_Button"},
                                    {"Horizontal_Jholla_POint_Trigger", "H_Jhola_In_Button"},
                                    {"Peengh_Point_Trigger", "Peeng_In_Button"},
                                    {"Ghora_Point_Trigger", "Horse_Get_In"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        park.enter(player, c.area);
        // Comparing addresses makes the expectation true for the entered area's own row only, so
        // the other three buttons must stay hidden.
        for (const auto& other : cases) EXPECT_EQ(park.active(other.button), &other == &c) << other.button;
        park.leave(player, c.area);
        EXPECT_FALSE(park.active(c.button));
    }
}

TEST_F(PlayerTest, UnknownTagsAndLeavingOtherAreasChangeNothing) {
    // The snapshot and the log size together catch both a changed scene and a reaction that only
    // writes a line.
    const std::string before = park.snapshot();
    const std::size_t logged = park.plain_log().size();
    park.enter(player, "Bouncy_Castle_Trigger");
    park.leave(player, "Bouncy_Castle_Trigger");
    for (const char* area : {"Game_End_Collider_Trigger", "Right_Env_Trigger", "Center_Env_Trigger",
                             "Slide_Point_One_Trigger"}) {
        park.leave(player, area);
    }
    EXPECT_EQ(park.snapshot(), before);
    EXPECT_EQ(park.plain_log().size(), logged);
    // Entering this area clears its tag, as the game end test shows; leaving it must not use it
    // up.
    EXPECT_EQ(park.collider("Game_End_Collider_Trigger").game_object().tag(), "Game_End_Collider");
}

struct ZoneWalk {
    std::vector<const char*> entered;
    const char* visible;  // null: no outer sector
};

TEST_F(PlayerTest, ZoneTriggersShowAtMostOneSector) {
    const ZoneWalk walks[] = {
        {{"Right_Env_Trigger"}, "Right_Env"},
        {{"Right_Env_Trigger", "Left_Env_Trigger"}, "Left_Env"},
        {{"Right_Env_Trigger", "Center_Env_Trigger"}, nullptr},
        {{"Upper_Env_Trigger", "Lower_Env_Trigger", "Upper_Env_Trigger"}, "Upper_Env"},
        {{"Lower_Env_Trigger", "Lower_Env_Trigger"}, "Lower_Env"},
    };
    // All walks share one park, so each must start with no sector showing; the step into the
    // centre at the end of the loop sees to that.
    for (const auto& walk : walks) {
        for (const char* area : walk.entered) park.enter(player, area);
        for (const char* sector : {"Right_Env", "Left_Env", "Upper_Env", "Lower_Env"}) {
            // A null name expects all four sectors hidden, and is tested first because comparing a
            // string with null is not allowed.
            const bool expected = walk.visible != nullptr && std::string(sector) == walk.visible;
            EXPECT_EQ(park.active(sector), expected) << sector << " after " << walk.entered.back();
        }
        // Leaving keeps the last zone in force.
        park.leave(player, walk.entered.back());
        if (walk.visible != nullptr) {
            EXPECT_TRUE(park.active(walk.visible));
        }
        park.enter(player, "Center_Env_Trigger");
    }
}

TEST_F(PlayerTest, GameEndAreaFailsTheLevelOnce) {
    park.enter(player, "Game_End_Collider_Trigger");
    EXPECT_FLOAT_EQ(park.engine().time().time_scale(), 0.0f);
    EXPECT_TRUE(park.active("Fail_Dialogue"));
    EXPECT_FALSE(park.active("joystick_Controls"));
    // The area gives up its tag on the first hit, so the second entry below meets an area the
    // script no longer recognises.
    EXPECT_EQ(park.obj("Game_End_Collider_Trigger").tag(), "Untagged");

    // Resumed as the in-level buttons would; the same area does nothing now.
    park.engine().time().set_time_scale(1.0f);
    park.obj("Fail_Dialogue").set_active(false);
    park.obj("joystick_Controls").set_active(true);
    park.enter(player, "Game_End_Collider_Trigger");
    EXPECT_FLOAT_EQ(park.engine().time().time_scale(), 1.0f);
    EXPECT_FALSE(park.active("Fail_Dialogue"));
    EXPECT_TRUE(park.active("joystick_Controls"));
}

TEST_F(PlayerTest, SlidePointsStartTheHootingAndSendTheLiftDown) {
    for (const char* area : {"Slide_Point_One_Trigger", "Slide_Point_Two_Trigger", "Slide_Point_Three_Trigger"}) {
        SCOPED_TRACE(area);
        park.audio().playHooting(-2);
        platform::GameObject& cabin = park.obj("Up_Taker");
        // Raised again for each slide point, since the previous round has already brought the
        // cabin down; otherwise a point that sends nothing could pass.
        cabin.transform().set_local_position({0, 12, 0});
        park.enter(player, area);
        EXPECT_TRUE(park.audio().bgHooting_Source->is_playing());
        park.seconds(1.0);
        EXPECT_LT(cabin.transform().local_position().y, 12.0f) << "the cabin is on its way down";
    }
}

TEST_F(PlayerTest, SwimmingRunsThroughItsStates) {
    park.take_new_log();
    park.audio().playWaterSwiming(-2);
    park.enter(player, "Swim_Area_Trigger");
    EXPECT_TRUE(park.audio().bgWater_Source->is_playing());
    EXPECT_TRUE(swim_pose());
    EXPECT_FLOAT_EQ(multiplier(), 1.45f);
    EXPECT_EQ(park.obj("Dummy3").tag(), "Untagged");
    EXPECT_EQ(park.take_new_log(), Lines{"In to swim area"});

    // The first swimming wait lasts one second: at 0.9 s the character is still untagged, and at
    // 1.1 s it has its tag back and the faster speed.
    park.seconds(0.9);
    EXPECT_EQ(park.obj("Dummy3").tag(), "Untagged");
    park.seconds(0.2);
    EXPECT_EQ(park.obj("Dummy3").tag(), "Player");
    EXPECT_FLOAT_EQ(multiplier(), 5.0f);
    EXPECT_EQ(park.take_new_log(), Lines{"delayer active"});

    park.leave(player, "Swim_Area_Trigger");
    EXPECT_FALSE(park.audio().bgWater_Source->is_playing());
    EXPECT_FALSE(swim_pose());
    EXPECT_FLOAT_EQ(multiplier(), 1.45f);
    EXPECT_TRUE(player.imout);
    EXPECT_TRUE(countdown_shown());
    EXPECT_EQ(park.take_new_log(), Lines{"Out Of swim area"});

    park.frames(1);
    EXPECT_EQ(countdown(), "3");
    // The shown digits fit a count falling from 4 by one a second with the fraction dropped: a
    // frame plus 1.1 s leaves about 2.88, shown as 2, and another second leaves about 1.88, shown
    // as 1.
    park.seconds(1.1);
    EXPECT_EQ(countdown(), "2");
    EXPECT_EQ(park.take_new_log(), Lines{"delayer active two is"});
    EXPECT_FLOAT_EQ(multiplier(), 1.45f);
    park.seconds(1.0);
    EXPECT_EQ(countdown(), "1");
    EXPECT_TRUE(countdown_shown());
    // About 2.6 s have now passed since the exit, just beyond the 2.5 s after which the panel
    // goes.
    park.seconds(0.5);
    EXPECT_FALSE(player.Appreciation_Text->enabled);
    EXPECT_FALSE(park.active("Add_Panel"));
    EXPECT_FALSE(player.imout);
    park.seconds(2.0);
    EXPECT_EQ(countdown(), "1") << "the countdown stops with the panel, before 0";
    EXPECT_EQ(park.take_new_log(), Lines{});
}

TEST_F(PlayerTest, LeavingTheWaterWithinASecondStillSwimsForAMoment) {
    park.enter(player, "Swim_Area_Trigger");
    park.seconds(0.5);
    park.leave(player, "Swim_Area_Trigger");
    // Now 1.1 s after entering but only 0.6 s after leaving: the entry wait is not cancelled by
    // the exit, so it still hands out the swimming speed.
    park.seconds(0.6);
    EXPECT_FLOAT_EQ(multiplier(), 5.0f);
    EXPECT_EQ(park.obj("Dummy3").tag(), "Player");
    // At 1.1 s after leaving, the exit's own wait has ended too and puts walking speed back.
    park.seconds(0.5);
    EXPECT_FLOAT_EQ(multiplier(), 1.45f);
}

TEST_F(PlayerTest, WhileJustInTheWaterTheLiftAndTheSlideEntryIgnoreTheCharacter) {
    auto& lift = *park.obj("Lift").get_component<Lift_Up_Taker>();
    auto& body = *park.obj("Dummy3").get_component<platform::Collider>();
    park.enter(player, "Swim_Area_Trigger");
    park.take_new_log();
    // The hooks are called directly with the character's collider, so the result depends on its
    // state and not on where it stands.
    lift.on_trigger_enter(body);
    park.slide().on_trigger_enter(body);
    EXPECT_TRUE(park.active("Dummy3"));
    EXPECT_FALSE(park.active("Blue_Curly_Dummy"));
    EXPECT_EQ(park.take_new_log(), Lines{});
    // Carries the test past the one second wait, after which the character has its "Player" tag
    // again and the same two calls work.
    park.seconds(1.1);
    park.take_new_log();
    lift.on_trigger_enter(body);
    EXPECT_EQ(park.take_new_log(), Lines{"Move_Up"});
    park.slide().on_trigger_enter(*park.obj("Dummy3").get_component<platform::Collider>());
    EXPECT_FALSE(park.active("Dummy3"));
    EXPECT_TRUE(park.active("Blue_Curly_Dummy"));
}

TEST_F(PlayerTest, ATimeScaleOfZeroHoldsTheCountdownAndTheSequences) {
    park.enter(player, "Swim_Area_Trigger");
    park.seconds(1.1);
    park.leave(player, "Swim_Area_Trigger");
    park.frames(1);
    park.take_new_log();
    const float counter = player.counter;
    park.engine().time().set_time_scale(0.0f);
    // Five seconds of frames are longer than every wait involved, so anything counting frames or
    // real time would have finished by now.
    park.seconds(5.0);
    EXPECT_FLOAT_EQ(player.counter, counter);
    EXPECT_EQ(countdown(), "3");
    EXPECT_TRUE(countdown_shown());
    EXPECT_EQ(park.take_new_log(), Lines{});
    park.engine().time().set_time_scale(1.0f);
    // With the single frame before the stop this makes about 2.62 s of game time since the exit,
    // enough to end the 2.5 s wait; the stopped seconds add nothing.
    park.seconds(2.6);
    EXPECT_FALSE(countdown_shown());
    EXPECT_EQ(park.take_new_log(), Lines{"delayer active two is"});
}

TEST_F(PlayerTest, ClimbingOutTwiceRestartsTheCountdownButTheFirstWaitStillEndsIt) {
    park.enter(player, "Swim_Area_Trigger");
    park.seconds(1.1);
    park.leave(player, "Swim_Area_Trigger");
    park.seconds(1.0);
    EXPECT_EQ(countdown(), "3");
    // Back in and out with no frame between, so the second exit comes exactly 1 s after the first
    // and sets the counter to 4 again.
    park.enter(player, "Swim_Area_Trigger");
    park.leave(player, "Swim_Area_Trigger");
    EXPECT_FLOAT_EQ(player.counter, 4.0f);
    park.frames(1);
    EXPECT_EQ(countdown(), "3");
    // 2.5 s after the first exit the first wait hides the panel and stops the count.
    park.seconds(1.5);
    // One second, one frame and 1.5 s make about 2.52 s since the first exit but only about 1.52 s
    // since the second, so it must be the first wait that ended.
    EXPECT_FALSE(countdown_shown());
    EXPECT_FALSE(player.imout);
    const std::string frozen = countdown();
    park.seconds(0.5);
    EXPECT_EQ(countdown(), frozen);
    // The second wait ends in its own time, on a hidden panel.
    park.seconds(1.0);
    EXPECT_FALSE(countdown_shown());
}

}  // namespace
