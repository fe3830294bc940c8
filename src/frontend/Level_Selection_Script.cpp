/*
 * Runs the level selection screen from its opening to the load of the game scene. start() resets
 * time scale, volume and the loading display and opens the levels that the stored count allows.
 * LoadLevel() records the choice and raises yes_Load_Level, which lets update() fill the bar frame
 * by frame. Once the bar is full, a short sequence loads the game. Settings are saved on entry, on
 * choosing a level, on going back, and on pause or quit.
 */
#include "frontend/Level_Selection_Script.h"

#include <string>

#include "audio/AudioIM.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "state/SceneNames.h"
#include "state/Settings.h"
#include "state/Singleton_Cls.h"
#include "state/StaticVariables.h"
#include "state/StoredKeys.h"

namespace {

constexpr std::int32_t kOpenLevels = 10;
constexpr float kFillStep = 0.01f;
constexpr double kWaitAfterFullSeconds = 0.1;

}  // namespace

// Taken as the scene loads as well, so that a tap that arrives before the
// scene's first frame still finds the scene's sounds.
void Level_Selection_Script::awake() { audio_Obj = scene().find("Script_Holder")->get_component<AudioIM>(); }

void Level_Selection_Script::start() {
    engine().time().set_time_scale(1.0f);
    audio_Obj = scene().find("Script_Holder")->get_component<AudioIM>();
    audio_Obj->playMusic(-1);
    platform::KeyValueStore& store = engine().store();
    // Written before the two loops below, which read it back: whatever count was stored before is
    // replaced by 10 each time the screen starts.
    store.set_int(StoredKeys::Level_To_Load, kOpenLevels);
    engine().audio().set_listener_volume(1.0f);
    Settings::save_from_singleton();
    Settings::apply_quality();
    platform::log_plain("Level Slection Quality Vlaue" + std::to_string(Singleton_Cls::Instance()->quality_Integer));
    // The count is read afresh for each test; the list bounds it as well, so
    // a larger stored count can never reach past the last lock.
    for (std::size_t i = 0; i < Locks.size() && static_cast<std::int32_t>(i) < store.get_int(StoredKeys::Level_To_Load);
         ++i) {
        Locks[i]->set_active(false);
    }
    for (std::size_t i = 0; i < Level_Buttons.size(); ++i) {
        const bool open = static_cast<std::int32_t>(i) < store.get_int(StoredKeys::Level_To_Load);
        // Levels count from 0 here: with a count of 10, the buttons at index 0 to 9 take taps and
        // one at index 10 would not.
        Level_Buttons[i]->get_component<platform::Button>()->interactable = open;
    }
    Loading_Bar->set_fill_amount(0.0f);
    Loading_Image->set_active(false);
    Settings::apply_sound_mode();
}

void Level_Selection_Script::update() {
    if (!yes_Load_Level) return;
    // The bar moves by a fixed step per frame, not by elapsed time, so filling takes about 100
    // frames, some 1.7 seconds at 60 frames a second.
    Loading_Bar->set_fill_amount(Loading_Bar->fill_amount() + kFillStep);
    if (Loading_Bar->fill_amount() == 1.0f) {
        // Lowered before the sequence starts, so that the following frames do not start another
        // one.
        yes_Load_Level = false;
        start_sequence(Move_To_Game_Play());
    }
}

void Level_Selection_Script::LoadLevel(std::int32_t x) {
    audio_Obj->playButtonClickSound();
    audio_Obj->playMusic(-2);
    audio_Obj->playLoadingSound();
    Loading_Image->set_active(true);
    // MaxLevels carries the choice over to the next scene, and Cube_Movement compares it with the
    // stored count when a goal is touched.
    StaticVariables::MaxLevels = x;
    yes_Load_Level = true;
    Settings::save_from_singleton();
}

void Level_Selection_Script::Back_Button_Pressed() {
    Settings::save_from_singleton();
    audio_Obj->playButtonClickSound();
    engine().scenes().load_scene(SceneNames::Main_Menu_Scene);
}

// The flag is ignored: settings are saved and logged alike for either value.
void Level_Selection_Script::on_application_pause(bool) { save_and_log_leaving(); }
void Level_Selection_Script::on_application_quit() { save_and_log_leaving(); }

platform::Sequence Level_Selection_Script::Move_To_Game_Play() {
    co_await platform::wait_seconds(kWaitAfterFullSeconds);
    engine().scenes().load_scene(SceneNames::Game_Play_Scene);
}

void Level_Selection_Script::save_and_log_leaving() {
    Settings::save_from_singleton();
    platform::log_plain("Level Selection Quiting Game");
    platform::log_plain("Quality_Integer" + std::to_string(Singleton_Cls::Instance()->quality_Integer));
    platform::log_plain("Sound_Value" + std::to_string(Singleton_Cls::Instance()->Sound_Mode));
}
