/*
 * Plays the control chooser in a small scene and checks what each press stores, logs, shows and
 * sounds. A fresh ChooserWorld builds the scene, runs one frame and hands out pointers; the tests
 * then call the press handlers directly and read the outcome from the store, the log, the panel
 * and the click source's play count.
 */
#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "audio/AudioIM.h"
#include "gameplay/Controls_Choose_Script.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/KeyValueStore.h"

namespace {

using platform::GameObject;
using platform::Scene;

// The pointers stand before world because members are initialised in declaration order: the
// builder lambda writes to them, and a later nullptr initialiser would wipe them.
struct ChooserWorld {
    Controls_Choose_Script* chooser = nullptr;
    AudioIM* audio = nullptr;
    GameObject* panel = nullptr;
    PlayWorld world{[this](Scene& s) {
        audio = &s.create("Script_Holder").add_component<AudioIM>();
        panel = &s.create("Option_Chooser_Panel");
        panel->set_active(false);
        chooser = &s.create("Options").add_component<Controls_Choose_Script>();
        chooser->Option_Chooser_Panel = panel;
    }};
    ChooserWorld() { world.frames(1); }
    int stored() { return world.engine().store().get_int("chooser"); }
};

TEST(ControlChooser, EachSchemeIsStoredLoggedAndClosesThePanel) {
    const struct {
        void (Controls_Choose_Script::*handler)();
        int value;
        const char* line;
    } schemes[] = {
        {&Controls_Choose_Script::tilt_Controls, 1, "tilt controls selected"},
        {&Controls_Choose_Script::Steering_Controls, 2, "Steering controls selected"},
        {&Controls_Choose_Script::Buttons_Controls, 3, "Buttons controls selected"},
    };
    ChooserWorld w;
    EXPECT_EQ(w.chooser->Audio_Object, w.audio);
    int clicks = 0;
    for (const auto& s : schemes) {
        w.chooser->Options_Pressed();
        EXPECT_TRUE(w.panel->active_self());
        (w.chooser->*s.handler)();
        // Each round is one opening press and one choice, so the running total goes 2, 4, 6.
        clicks += 2;
        EXPECT_EQ(w.stored(), s.value);  // choosing again overwrites
        EXPECT_EQ(w.world.plain_log().back(), s.line);
        EXPECT_FALSE(w.panel->active_self());
        EXPECT_EQ(w.audio->buttonClickSource->play_count(), clicks);
    }
}

TEST(ControlChooser, OkClosesWithoutStoringAndTheArrowsDoNothing) {
    ChooserWorld w;
    w.chooser->Options_Pressed();
    w.chooser->Right_Button_Pressed();
    w.chooser->Left_Button_Pressed();
    EXPECT_TRUE(w.panel->active_self());
    w.chooser->Ok_Pressed();
    EXPECT_FALSE(w.panel->active_self());
    EXPECT_EQ(w.stored(), 0);
    // Four presses, two clicks: the arrows add none to those of opening and Ok.
    EXPECT_EQ(w.audio->buttonClickSource->play_count(), 2);
    EXPECT_TRUE(w.world.plain_log().empty());
}

}  // namespace
