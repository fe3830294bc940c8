/*
 * Calls the in-level button handlers of Buttons_IM in a small scene and checks panels, time scale,
 * volume, clicks, stored settings and reported events. ButtonsWorld builds the scene, connects the
 * objects the handlers switch and runs the first frame, so a test starts after start-up. Settings
 * pass from the fields of Singleton_Cls into the store when a handler runs. Analytics and address
 * opening go to recording services that tests read back, while a change of scene shows only after
 * a further frame.
 */
#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "audio/AudioIM.h"
#include "gameplay/Buttons_IM.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/RecordingAddressOpener.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/store/KeyValueStore.h"
#include "state/Singleton_Cls.h"

namespace {

using platform::GameObject;
using platform::Scene;

struct ButtonsWorld {
    Buttons_IM* buttons = nullptr;
    AudioIM* audio = nullptr;
    GameObject* pause_panel = nullptr;
    GameObject* bar = nullptr;
    GameObject* car_canvas = nullptr;
    GameObject* resume = nullptr;
    // Comes after the pointers because the lambda fills them, and their nullptr initialisers must
    // have run by then. The lambda can run again when the scene is reloaded, and the loads_done
    // check limits the muting to the first build.
    PlayWorld world{[this](Scene& s) {
                        // Start muted, as a scene before may have left it.
                        if (s.engine().scenes().loads_done() == 0) s.engine().audio().set_listener_volume(0.0f);
                        GameObject& holder = s.create("Script_Holder");
                        audio = &holder.add_component<AudioIM>();
                        // Left active here, so finding it hidden after the first frame shows that
                        // the scene's start hides it.
                        pause_panel = &s.create("Pause_Panel");
                        resume = &s.create("Resume", pause_panel);
                        bar = &s.create("SmallCanvas");
                        car_canvas = &s.create("Car_Controls_Canvas");
                        // Hidden stands for walking; a test about driving switches the canvas on
                        // itself.
                        car_canvas->set_active(false);
                        buttons = &s.create("Buttons").add_component<Buttons_IM>();
                        buttons->Pause_Panel = pause_panel;
                        buttons->SmallCanvas = bar;
                        buttons->Car_Controls_Canvas = car_canvas;
                        buttons->Resume = resume;
                    },
                    {"Main_Menu_IM", "Level_Selection_Scene"}};

    ButtonsWorld() { world.frames(1); }
    int clicks() const { return audio->buttonClickSource->play_count(); }
    const std::vector<std::string>& events() {
        // The cast to a reference throws if the engine runs with another analytics service, so a
        // wrong set-up fails at once instead of looking like an empty event list.
        return dynamic_cast<platform::RecordingAnalytics&>(world.engine().analytics()).events();
    }
};

TEST(InLevelButtons, SceneStartHidesPausePanelPlaysLoadingSoundAndPulsesResume) {
    auto w = std::make_unique<ButtonsWorld>();
    EXPECT_FALSE(w->pause_panel->active_self());
    EXPECT_EQ(w->buttons->Audio_Object, w->audio);
    EXPECT_EQ(w->audio->LoadingSoundSource->play_count(), 1);
    EXPECT_FLOAT_EQ(w->world.engine().audio().listener_volume(), 1.0f);
    // Pulse: out to 1.4 in half a second, back in the next half, for ever.
    w->world.seconds(0.5);
    EXPECT_NEAR(w->resume->transform().local_scale().x, 1.4f, 0.02f);
    w->world.seconds(0.5);
    EXPECT_NEAR(w->resume->transform().local_scale().x, 1.0f, 0.02f);
    // With the two half seconds before, 11.25 seconds have passed. A pulse takes one second, so
    // the scale is a quarter of the way into the twelfth, halfway out: 1 + 0.4 / 2 = 1.2.
    w->world.seconds(10.25);
    EXPECT_NEAR(w->resume->transform().local_scale().y, 1.2f, 0.02f);
}

// One handler with what a single call must cause. The name also becomes part of the test's name,
// so it may hold only characters that GoogleTest accepts there.
struct HandlerCase {
    const char* name;
    void (Buttons_IM::*handler)();
    int clicks;         // the handler's own and the one of the click sequence
    const char* event;  // nullptr when none is sent
};

class EveryHandler : public ::testing::TestWithParam<HandlerCase> {};

TEST_P(EveryHandler, ClicksSavesBothSettingsAndReportsByMode) {
    const HandlerCase& c = GetParam();
    ButtonsWorld w;
    w.world.engine().store().set_int("MyMode", 2);
    // Set in memory only and read back from the store after the call, so the handler itself must
    // have saved both.
    Singleton_Cls::Instance()->quality_Integer = 4;
    Singleton_Cls::Instance()->Sound_Mode = 1;
    (w.buttons->*c.handler)();
    EXPECT_EQ(w.clicks(), c.clicks);
    EXPECT_EQ(w.world.engine().store().get_int("Quality_Integer"), 4);
    EXPECT_EQ(w.world.engine().store().get_int("Sound_Value"), 1);
    if (c.event != nullptr) {
        // Stops the test when the count is wrong, since reading the first element of an empty list
        // would be undefined.
        ASSERT_EQ(w.events().size(), 1u);
        EXPECT_EQ(w.events()[0], c.event);
    } else {
        EXPECT_TRUE(w.events().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    InLevelButtons, EveryHandler,
    ::testing::Values(HandlerCase{"Pause", &Buttons_IM::Paused_Pressed, 2, "level_started_Pause_Level__2"},
                      HandlerCase{"Resume", &Buttons_IM::Resume_Pressed, 2, nullptr},
                      HandlerCase{"Reload", &Buttons_IM::Reload_Pressed, 2, "level_started_Restart_Level__2"},
                      HandlerCase{"Home", &Buttons_IM::Home_Pressed, 2, "level_started_Home_Level__2"},
                      HandlerCase{"Quit", &Buttons_IM::Quit_Pressed, 3, nullptr},
                      HandlerCase{"OK", &Buttons_IM::OK_Pressed, 3, nullptr},
                      HandlerCase{"Next", &Buttons_IM::Nex_Level_Pressed, 3, "level_started_Next_Level__2"},
                      HandlerCase{"MoreGames", &Buttons_IM::More_Games_Pressed, 2, nullptr}),
    [](const ::testing::TestParamInfo<HandlerCase>& info) { return std::string(info.param.name); });

// With no MyMode in the store the event is still sent, and its number falls back to 0.
TEST(InLevelButtons, WithoutAStoredModeTheNumberTextIsZero) {
    ButtonsWorld w;
    w.buttons->Home_Pressed();
    ASSERT_EQ(w.events().size(), 1u);
    EXPECT_EQ(w.events()[0], "level_started_Home_Level__0");
}

TEST(InLevelButtons, PauseShowsThePanelOnlyAndTheLevelGoesOn) {
    ButtonsWorld w;
    // A value that is neither muted nor full, so still finding 0.5 after the pause shows that
    // pausing leaves the volume alone. Resuming later raises it to 1.
    w.world.engine().audio().set_listener_volume(0.5f);
    w.buttons->Paused_Pressed();
    EXPECT_TRUE(w.pause_panel->active_self());
    EXPECT_FALSE(w.bar->active_self());
    EXPECT_FALSE(w.car_canvas->active_self());
    EXPECT_FALSE(w.buttons->Car_Controls_Avalaible);
    EXPECT_FLOAT_EQ(w.world.engine().time().time_scale(), 1.0f);
    EXPECT_FLOAT_EQ(w.world.engine().audio().listener_volume(), 0.5f);

    // Pausing does not stop time, so it is stopped by hand here; otherwise the check after
    // Resume_Pressed would pass without the handler doing anything.
    w.world.engine().time().set_time_scale(0.0f);
    w.buttons->Resume_Pressed();
    EXPECT_FALSE(w.pause_panel->active_self());
    EXPECT_TRUE(w.bar->active_self());
    EXPECT_FALSE(w.car_canvas->active_self());  // it was hidden before the pause
    EXPECT_FLOAT_EQ(w.world.engine().time().time_scale(), 1.0f);
    EXPECT_FLOAT_EQ(w.world.engine().audio().listener_volume(), 1.0f);
}

TEST(InLevelButtons, CarControlsComeBackAfterAPauseWhileDriving) {
    ButtonsWorld w;
    // An active canvas means driving. Pausing hides it and notes that in Car_Controls_Avalaible;
    // resuming shows it again only when the flag is set, and then clears the flag.
    w.car_canvas->set_active(true);
    w.buttons->Paused_Pressed();
    EXPECT_FALSE(w.car_canvas->active_self());
    EXPECT_TRUE(w.buttons->Car_Controls_Avalaible);
    // A second pause finds the canvas hidden already and keeps the flag.
    w.buttons->Paused_Pressed();
    EXPECT_TRUE(w.buttons->Car_Controls_Avalaible);
    w.buttons->Resume_Pressed();
    EXPECT_TRUE(w.car_canvas->active_self());
    // If the flag stayed set, the pause and resume below would bring up the car controls for a
    // player who is walking.
    EXPECT_FALSE(w.buttons->Car_Controls_Avalaible);
    // The next pause and resume while walking leave it as it is.
    w.car_canvas->set_active(false);
    w.buttons->Paused_Pressed();
    w.buttons->Resume_Pressed();
    EXPECT_FALSE(w.car_canvas->active_self());
}

TEST(InLevelButtons, RestartFromAStoppedLevelReloadsWithGameTimeRunning) {
    ButtonsWorld w;
    w.world.engine().time().set_time_scale(0.0f);
    w.world.engine().audio().set_listener_volume(0.0f);
    // Remembered so the check is relative: exactly one more load, whatever number the set-up
    // needed.
    const auto loads = w.world.engine().scenes().loads_done();
    w.buttons->Reload_Pressed();
    // The panel is hidden by the press itself. This is checked before the next frame, in which the
    // reload replaces the scene's objects.
    EXPECT_FALSE(w.pause_panel->active_self());
    w.world.frames(1);
    EXPECT_EQ(w.world.engine().scenes().loads_done(), loads + 1);
    EXPECT_EQ(w.world.engine().scenes().current_name(), "Test");
    // The time scale belongs to the engine and not to the scene, so a reload alone would not be
    // enough to restart a stopped game.
    EXPECT_FLOAT_EQ(w.world.engine().time().time_scale(), 1.0f);
    EXPECT_FLOAT_EQ(w.world.engine().audio().listener_volume(), 1.0f);
}

TEST(InLevelButtons, HomeNextQuitOkAndMoreGamesDoWhatTheySay) {
    {
        // Every block has a world of its own, because a handler may leave the scene or ask the
        // engine to quit, which would spoil the next check.
        ButtonsWorld w;
        w.buttons->Home_Pressed();
        w.world.frames(1);
        EXPECT_EQ(w.world.engine().scenes().current_name(), "Main_Menu_IM");
    }
    {
        ButtonsWorld w;
        w.buttons->Nex_Level_Pressed();
        w.world.frames(1);
        EXPECT_EQ(w.world.engine().scenes().current_name(), "Level_Selection_Scene");
    }
    {
        ButtonsWorld w;
        w.buttons->Quit_Pressed();
        // Checked without running a frame: the handler sets the request immediately.
        EXPECT_TRUE(w.world.engine().quit_requested());
    }
    {
        ButtonsWorld w;
        // Stopped first, so that the 1 below must come from OK_Pressed.
        w.world.engine().time().set_time_scale(0.0f);
        w.buttons->OK_Pressed();
        EXPECT_FLOAT_EQ(w.world.engine().time().time_scale(), 1.0f);
    }
    {
        ButtonsWorld w;
        w.buttons->More_Games_Pressed();
        auto& opener = dynamic_cast<platform::RecordingAddressOpener&>(w.world.engine().opener());
        ASSERT_EQ(opener.addresses().size(), 1u);
        EXPECT_EQ(opener.addresses()[0], "");
        EXPECT_TRUE(opener.opened().empty());
    }
}

}  // namespace
