/*
 * Opens and closes the options panel and stores the chosen driving scheme as 1, 2 or 3. The three
 * scheme handlers share choose(), which saves the number and closes the panel, while Ok_Pressed()
 * closes it and leaves the stored scheme as it was.
 */
#include "gameplay/Controls_Choose_Script.h"

#include "audio/AudioIM.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "state/StoredKeys.h"

void Controls_Choose_Script::start() {
    if (platform::GameObject* holder = scene().find("Script_Holder")) Audio_Object = holder->get_component<AudioIM>();
}

void Controls_Choose_Script::click() {
    // The panel works without an audio manager; the click is then simply not heard.
    if (Audio_Object != nullptr) Audio_Object->playButtonClickSound();
}

void Controls_Choose_Script::choose(int scheme, const char* log_line) {
    click();
    engine().store().set_int(StoredKeys::chooser, scheme);
    platform::log_plain(log_line);
    Option_Chooser_Panel->set_active(false);
}

void Controls_Choose_Script::Options_Pressed() {
    click();
    Option_Chooser_Panel->set_active(true);
}

void Controls_Choose_Script::Ok_Pressed() {
    click();
    Option_Chooser_Panel->set_active(false);
}

void Controls_Choose_Script::tilt_Controls() { choose(1, "tilt controls selected"); }
void Controls_Choose_Script::Steering_Controls() { choose(2, "Steering controls selected"); }
void Controls_Choose_Script::Buttons_Controls() { choose(3, "Buttons controls selected"); }
