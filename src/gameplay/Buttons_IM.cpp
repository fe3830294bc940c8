/*
 * Handles the buttons of the in-game pause menu. The handlers share a pattern: some report the
 * press, then they click, start Wait_For_Sound() and go straight on to their own effect without
 * waiting for its half second. Pausing and resuming are a pair tied together by
 * Car_Controls_Avalaible, which remembers whether the car controls were on show when the game was
 * paused.
 */
#include "gameplay/Buttons_IM.h"

#include "audio/AudioIM.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "services/CustomAnalytics.h"
#include "state/SceneNames.h"
#include "state/Settings.h"
#include "state/StoredKeys.h"

namespace {
constexpr platform::Vec3 kPulseScale{1.4f, 1.4f, 1.4f};
constexpr double kPulseSeconds = 0.5;
constexpr double kClickSeconds = 0.5;
}  // namespace

void Buttons_IM::start() {
    engine().audio().set_listener_volume(1.0f);
    // The sound object is optional here: without Script_Holder the pointer keeps its earlier
    // value, and both uses test it for null.
    if (platform::GameObject* holder = scene().find("Script_Holder")) Audio_Object = holder->get_component<AudioIM>();
    scene().tweens().pulse(*Resume, kPulseScale, kPulseSeconds);
    if (Audio_Object != nullptr) Audio_Object->playLoadingSound();
    Pause_Panel->set_active(false);
}

void Buttons_IM::click() {
    if (Audio_Object != nullptr) Audio_Object->playButtonClickSound();
}

void Buttons_IM::report(const std::string& prefix) {
    // The stored mode is read at the moment of the press and passed on as text beside the prefix,
    // which tells the buttons apart.
    CustomAnalytics::logLevelStarted(prefix, std::to_string(engine().store().get_int(StoredKeys::MyMode)));
}

// The click and the save come first, so a handler that leaves the scene
// straight afterwards still has both done.
platform::Sequence Buttons_IM::Wait_For_Sound() {
    click();
    Settings::save_from_singleton();
    co_await platform::wait_seconds(kClickSeconds);
}

void Buttons_IM::Paused_Pressed() {
    report("Pause_Level_");
    click();
    start_sequence(Wait_For_Sound());
    Pause_Panel->set_active(true);
    SmallCanvas->set_active(false);
    // Tested after SmallCanvas is switched off, so the car canvas must not sit beneath it, or it
    // would already count as inactive and not be remembered. The flag is set only when the
    // controls were visible; a player on foot gets no car controls on resuming.
    if (Car_Controls_Canvas->active_in_hierarchy()) {
        Car_Controls_Canvas->set_active(false);
        Car_Controls_Avalaible = true;
    }
}

void Buttons_IM::Resume_Pressed() {
    click();
    start_sequence(Wait_For_Sound());
    engine().audio().set_listener_volume(1.0f);
    // Brings the controls back only if pausing hid them, and clears the flag so that a further
    // resume does not show them again.
    if (!Car_Controls_Canvas->active_in_hierarchy() && Car_Controls_Avalaible) {
        Car_Controls_Canvas->set_active(true);
        Car_Controls_Avalaible = false;
        engine().audio().set_listener_volume(1.0f);
    }
    Pause_Panel->set_active(false);
    SmallCanvas->set_active(true);
    engine().time().set_time_scale(1.0f);
}

void Buttons_IM::Reload_Pressed() {
    report("Restart_Level_");
    click();
    start_sequence(Wait_For_Sound());
    Pause_Panel->set_active(false);
    engine().scenes().reload_scene();
    // Time scale and volume are set on the engine rather than on scene objects, so they are put
    // back explicitly alongside the reload.
    engine().time().set_time_scale(1.0f);
    engine().audio().set_listener_volume(1.0f);
}

void Buttons_IM::Home_Pressed() {
    report("Home_Level_");
    click();
    start_sequence(Wait_For_Sound());
    engine().scenes().load_scene(SceneNames::Main_Menu_IM);
}

void Buttons_IM::Quit_Pressed() {
    click();
    click();
    start_sequence(Wait_For_Sound());
    engine().quit();
}

void Buttons_IM::OK_Pressed() {
    click();
    click();
    start_sequence(Wait_For_Sound());
    // Only the time scale changes here; the panels stay as they are.
    engine().time().set_time_scale(1.0f);
}

void Buttons_IM::Nex_Level_Pressed() {
    report("Next_Level_");
    click();
    click();
    start_sequence(Wait_For_Sound());
    // Opens the level list rather than a particular level, so the player picks the next one there.
    engine().scenes().load_scene(SceneNames::Level_Selection_Scene);
}

// This game has no more-games address of its own; the engine declines the empty one.
void Buttons_IM::More_Games_Pressed() {
    click();
    start_sequence(Wait_For_Sound());
    engine().open_url("");
}
