/*
 * Drives the loaded park through button presses and checks which buttons, rings and panels are
 * then on show. Each case builds its own ParkWorld, moves the character or presses a button, then
 * steps frames before looking, because the scene reacts as the engine runs. Presses are asserted
 * rather than expected, since the checks after them mean nothing if the press failed.
 */
#include <gtest/gtest.h>

#include <string>

#include "ParkWorld.h"
#include "frontend/Choice_Mark.h"
#include "platform/core/GameObject.h"
#include "platform/store/KeyValueStore.h"

// What the child can tap in the park follows what is on screen.
namespace {

using platform::GameObject;

// The ride's glowing ring goes with its button, and comes back once the
// ride is free again.
TEST(ParkTaps, ARidesGetInButtonAndRingHideWhileTheRideIsInUse) {
    struct Case {
        const char* area;
        const char* get_in;
        const char* get_out;
        const char* ring;
    };
    const Case cases[] = {
        {"Car_Trigger", "Get_In_Button", "Exit_Button_Pressed", "Car_Ring"},
        {"Horizontal_Jholla_POint_Trigger", "H_Jhola_In_Button", "H_Jhola_Out_Button", "H_Jhola_Ring"},
        {"Peengh_Point", "Peeng_In_Button", "Peeng_Out_Button", "Peeng_Ring"},
        {"Ghora_Point_Trigger", "Horse_Get_In", "Horse_Out", "Horse_Ring"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.get_in);
        // A new world for each row keeps one ride's state from reaching the next.
        ParkWorld park;
        park.put("Dummy1", park.obj(c.area).transform().position());
        // The button depends on the character being inside the area, so frames must run after the
        // move before it can be pressed.
        park.frames(2);
        ASSERT_TRUE(park.active(c.get_in));
        EXPECT_TRUE(park.active(c.ring));
        ASSERT_TRUE(park.press(c.get_in));
        park.frames(1);
        EXPECT_FALSE(park.active(c.get_in)) << "still offered while riding";
        EXPECT_FALSE(park.active(c.ring));
        // The wait catches a button that hides on the press but returns later in the ride.
        park.seconds(2);
        EXPECT_FALSE(park.active(c.get_in));
        ASSERT_TRUE(park.press(c.get_out));
        park.frames(1);
        EXPECT_TRUE(park.active("Dummy1"));
        EXPECT_TRUE(park.active(c.ring));
    }
}

TEST(ParkTaps, NothingOpensOverAFailedLevel) {
    ParkWorld park;
    park.put("Dummy1", park.obj("Game_End_Collider_Trigger").transform().position());
    park.frames(3);
    ASSERT_TRUE(park.active("Fail_Dialogue"));
    EXPECT_TRUE(park.active("pause_Button"));
    // The button stays visible under the dialogue, so being active does not prove it can be
    // tapped; the refusal text does.
    EXPECT_EQ(park.tap("pause_Button").problem, "pause_Button is not interactable");
    park.frames(1);
    EXPECT_FALSE(park.active("Pause_Panel"));
    // Its restart is what the child has, and the fresh park pauses again.
    ASSERT_TRUE(park.press("Fail_Dialogue/Reload_Pressed"));
    park.frames(2);
    EXPECT_TRUE(park.press("pause_Button"));
    EXPECT_TRUE(park.active("Pause_Panel"));
}

TEST(ParkTaps, TheControlChooserMarksTheSchemeTheCarFollows) {
    const struct {
        int stored;  // 0: nothing stored yet
        const char* marked;
    } cases[] = {{0, "Buttons_Controls"}, {1, "tilt_Controls"}, {2, "Steering_Controls"}, {3, "Buttons_Controls"},
                 {7, "Buttons_Controls"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ParkWorld park;
        // For 0 the key is left absent, which tests the default. A stored 7 matches no scheme and,
        // like 0, must mark Buttons_Controls.
        if (c.stored != 0) park.engine().store().set_int("chooser", c.stored);
        ASSERT_TRUE(park.press("pause_Button"));
        ASSERT_TRUE(park.press("Options_Pressed"));
        park.frames(1);
        GameObject* marked = park.obj("Option_Chooser_Panel").get_component<Choice_Mark>()->marked();
        ASSERT_NE(marked, nullptr);
        EXPECT_EQ(marked->name(), c.marked);
    }
    // A choice made moves the mark when the panel opens again.
    ParkWorld park;
    ASSERT_TRUE(park.press("pause_Button"));
    ASSERT_TRUE(park.press("Options_Pressed"));
    ASSERT_TRUE(park.press("tilt_Controls"));
    // Choosing closes the chooser but leaves Options_Pressed within reach, so it can be reopened
    // without pausing again.
    EXPECT_FALSE(park.active("Option_Chooser_Panel"));
    ASSERT_TRUE(park.press("Options_Pressed"));
    park.frames(1);
    EXPECT_EQ(park.obj("Option_Chooser_Panel").get_component<Choice_Mark>()->marked()->name(), "tilt_Controls");
}

}  // namespace
