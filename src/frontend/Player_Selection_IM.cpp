/*
 * Drives the character screen from one counter, Checker, which the arrow handlers move and
 * shown_index() folds into a list index. Selecting stores the choice and raises yes_Load_Level;
 * from then on update() fills the bar a step per frame and, once it is full, starts the sequence
 * that waits and opens the park. seconds_left() reads the start time which that sequence notes, so
 * a countdown display can follow the wait without a timer of its own.
 */
#include "frontend/Player_Selection_IM.h"

#include <array>
#include <cstdlib>
#include <string>

#include "audio/AudioIM.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "state/SceneNames.h"
#include "state/Settings.h"
#include "state/Singleton_Cls.h"
#include "state/StoredKeys.h"

namespace {

constexpr float kArrowPulseScale = 0.8f;
constexpr double kArrowPulseSeconds = 0.5;
constexpr float kFillStep = 0.01f;

// What a left press writes for each character index; indexes 3 to 7 share
// one line.
constexpr std::array<const char*, Player_Selection_IM::kCharacters> kLeftClickLog = {
    " left click 0", " left click 1", " left click 2", " left click 3",
    " left click 3", " left click 3", " left click 3", " left click 3",
};

}  // namespace

// Taken as the scene loads as well, so that a tap that arrives before the
// scene's first frame still finds the scene's sounds.
void Player_Selection_IM::awake() { audio_Obj = scene().find("Script_Holder")->get_component<AudioIM>(); }

// Shows item 0 to match Checker's initial 0. The sound object is used without a null test, so the
// scene must contain Script_Holder with an AudioIM on it.
void Player_Selection_IM::start() {
    engine().time().set_time_scale(1.0f);
    const platform::Vec3 arrow_scale{kArrowPulseScale, kArrowPulseScale, kArrowPulseScale};
    scene().tweens().pulse(*RIght_Arrow, arrow_scale, kArrowPulseSeconds);
    scene().tweens().pulse(*Left_Arrow, arrow_scale, kArrowPulseSeconds);
    Vehicles[0]->set_active(true);
    Loading_Bar->set_fill_amount(0.0f);
    Loading_Image->set_active(false);
    audio_Obj = scene().find("Script_Holder")->get_component<AudioIM>();
    audio_Obj->playMusic(-1);
    // Full volume whatever the menu's sound setting.
    engine().audio().set_listener_volume(1.0f);
}

void Player_Selection_IM::update() {
    if (!yes_Load_Level) return;
    // The step is per frame, not per second: at 0.01 a frame the bar needs about a hundred frames,
    // so filling takes longer at a low frame rate.
    Loading_Bar->set_fill_amount(Loading_Bar->fill_amount() + kFillStep);
    if (Loading_Bar->fill_amount() == 1.0f) {
        // Cleared before the sequence starts, so later frames return at the top and the wait is
        // started once for a selection.
        yes_Load_Level = false;
        start_sequence(Move_To_Game_Play());
    }
}

void Player_Selection_IM::Right_Button_Pressed() {
    audio_Obj->playButtonClickSound();
    // The counter is not wrapped here, as shown_index() takes the remainder: 7 goes to 8, which
    // shows index 0 again.
    ++Checker;
    show_character(shown_index());
}

void Player_Selection_IM::Left_Button_Pressed() {
    audio_Obj->playButtonClickSound();
    --Checker;
    // Any counter at or below zero lands on the count of characters, so the
    // first character stays on show and the next left press reaches the last.
    if (Checker <= 0) Checker = Checker + static_cast<std::int32_t>(Vehicles.size()) + std::abs(Checker);
    // The log table is indexed without a bounds check. The wrap above leaves Checker positive, so
    // the remainder stays within 0 to 7.
    platform::log_plain(kLeftClickLog[static_cast<std::size_t>(shown_index())]);
    show_character(shown_index());
}

void Player_Selection_IM::Select_Button_Pressed() {
    audio_Obj->playButtonClickSound();
    Loading_Image->set_active(true);
    for (platform::GameObject* character : Vehicles) character->set_active(false);
    yes_Load_Level = true;
    // Stored counting from 1, while the list counts from 0: Checker 10 shows index 2 and stores 3.
    // Readers such as Waiting_Friend and Blue_Slide_Script subtract the 1 again.
    engine().store().set_int(StoredKeys::Selected_Gun, shown_index() + 1);
}

void Player_Selection_IM::Back_Button_Pressed() {
    audio_Obj->playButtonClickSound();
    engine().scenes().load_scene(SceneNames::Main_Menu_IM);
}

std::int32_t Player_Selection_IM::shown_index() const {
    // Divides by kCharacters, while the left arrow wraps by Vehicles.size(). The two must be
    // equal, or a wrapped counter would not land on index 0.
    return Checker % static_cast<std::int32_t>(kCharacters);
}

// The flag is ignored, so the settings are saved whichever value the call brings.
void Player_Selection_IM::on_application_pause(bool) {
    Settings::save_from_singleton();
    log_settings();
    platform::log_plain("Quiting Game");
}

void Player_Selection_IM::on_application_quit() {
    Settings::save_from_singleton();
    platform::log_plain("Quiting Game");
    log_settings();
}

double Player_Selection_IM::seconds_left() const {
    // A negative start time means the bar is not full yet, so the whole wait is reported. With a
    // start at 42.0 and the clock at 45.5, 6.5 seconds are left.
    if (wait_started_at_ < 0.0) return kWaitAfterFullSeconds;
    const double left = kWaitAfterFullSeconds - (engine().time().time() - wait_started_at_);
    return left > 0.0 ? left : 0.0;
}

platform::Sequence Player_Selection_IM::Move_To_Game_Play() {
    // Noted before the wait begins, so that seconds_left() counts down alongside it.
    wait_started_at_ = engine().time().time();
    co_await platform::wait_seconds(kWaitAfterFullSeconds);
    engine().scenes().load_scene(SceneNames::Game_Play_IM);
}

void Player_Selection_IM::show_character(std::int32_t index) {
    for (std::size_t i = 0; i < Vehicles.size(); ++i) {
        Vehicles[i]->set_active(static_cast<std::int32_t>(i) == index);
    }
}

void Player_Selection_IM::log_settings() {
    platform::log_plain("Quality_Integer" + std::to_string(Singleton_Cls::Instance()->quality_Integer));
    platform::log_plain("Sound_Value" + std::to_string(Singleton_Cls::Instance()->Sound_Mode));
}
