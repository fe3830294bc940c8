/*
 * Turns the corner's buttons into stored settings and shows a summary of play. A handler clicks,
 * writes its choice to the store and logs it; the volumes are also applied to the mixer at once.
 * The fresh start runs through two panels in turn, and the store is cleared only by the second
 * one's yes.
 */
#include "frontend/Grown_Ups_Corner.h"

#include <string>

#include "audio/AudioIM.h"
#include "frontend/Play_Summary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "state/FreshStart.h"
#include "state/PlayTime.h"
#include "state/SceneNames.h"
#include "state/StoredKeys.h"
#include "state/Volumes.h"

void Grown_Ups_Corner::awake() {
    // Without the holder audio_ stays null, and click() is then silent.
    if (platform::GameObject* holder = scene().find("Script_Holder")) audio_ = holder->get_component<AudioIM>();
}

void Grown_Ups_Corner::start() {
    Fresh_Start_Panel->set_active(false);
    Fresh_Start_Sure_Panel->set_active(false);
    Fresh_Start_Note->text.clear();
    show_summary();
}

void Grown_Ups_Corner::House_Ads(std::int32_t on) {
    click();
    // The key holds the opposite of the argument: on = 1 stores 0, on = 0 stores 1.
    engine().store().set_int(StoredKeys::House_Ads_Off, on != 0 ? 0 : 1);
    platform::log_plain(on != 0 ? "Grown-ups: house ads on" : "Grown-ups: house ads off");
}

void Grown_Ups_Corner::School_Reminder(std::int32_t minutes) {
    click();
    // The flag picks the kind of day, false for school days and true for the weekend; a choice
    // that is turned down is not logged.
    if (PlayTime::choose(engine().store(), false, minutes)) {
        platform::log_plain("Grown-ups: school days' reminder " + std::to_string(minutes));
    }
}

void Grown_Ups_Corner::Weekend_Reminder(std::int32_t minutes) {
    click();
    if (PlayTime::choose(engine().store(), true, minutes)) {
        platform::log_plain("Grown-ups: weekend reminder " + std::to_string(minutes));
    }
}

// The music plays on in the corner, so the new volume is heard at once.
void Grown_Ups_Corner::Music_Volume(std::int32_t step) {
    click();
    // A step that is turned down leaves the mixer as it was.
    if (!Volumes::set_step(engine().store(), Volumes::Kind::Music, step)) return;
    Volumes::apply(engine().store(), engine().audio());
    platform::log_plain("Grown-ups: music volume " + std::to_string(step));
}

// The click is an effect: it is heard at the new volume.
void Grown_Ups_Corner::Effects_Volume(std::int32_t step) {
    if (Volumes::set_step(engine().store(), Volumes::Kind::Effects, step)) {
        Volumes::apply(engine().store(), engine().audio());
        platform::log_plain("Grown-ups: effects volume " + std::to_string(step));
    }
    // Outside the if, so a refused step clicks too, at the volume already in force.
    click();
}

void Grown_Ups_Corner::Fresh_Start_Pressed() {
    click();
    // Takes away the "Done" of an earlier fresh start before asking again.
    Fresh_Start_Note->text.clear();
    Fresh_Start_Panel->set_active(true);
}

void Grown_Ups_Corner::Fresh_Start_Sure() {
    click();
    Fresh_Start_Panel->set_active(false);
    Fresh_Start_Sure_Panel->set_active(true);
}

void Grown_Ups_Corner::Fresh_Start_Yes() {
    click();
    Fresh_Start_Sure_Panel->set_active(false);
    const std::size_t cleared = FreshStart::clear(engine().store());
    platform::log_plain("Grown-ups: a fresh start, " + std::to_string(cleared) + " values cleared");
    Fresh_Start_Note->text = "Done: a fresh start. The settings stay.";
}

void Grown_Ups_Corner::Fresh_Start_No() {
    click();
    // Both questions share this answer, so both panels are hidden, whichever is up.
    Fresh_Start_Panel->set_active(false);
    Fresh_Start_Sure_Panel->set_active(false);
}

void Grown_Ups_Corner::Back_Pressed() {
    click();
    engine().scenes().load_scene(SceneNames::Main_Menu_IM);
}

void Grown_Ups_Corner::click() {
    if (audio_ != nullptr) audio_->playButtonClickSound();
}

// Read once as the corner opens: play does not go on while it is up.
void Grown_Ups_Corner::show_summary() {
    const auto lines = Play_Summary::read(engine().analytics(), engine().wall_clock().now()).lines();
    // Stops at the shorter of the two lists: a fifth line would be dropped, and with three lines
    // the fourth text keeps what it had.
    for (std::size_t i = 0; i < lines.size() && i < Summary_Lines.size(); ++i) Summary_Lines[i]->text = lines[i];
}
