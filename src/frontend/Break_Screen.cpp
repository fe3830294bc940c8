/*
 * Shows today's play time and offers two ways on, both ending in a load of the menu scene. Start
 * brings the stored day up to date before reading it. More time goes through the grown-up gate,
 * whose callback grants the minutes in the store before it loads the menu.
 */
#include "frontend/Break_Screen.h"

#include <string>

#include "audio/AudioIM.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/house_ads/GrownUpGate.h"
#include "platform/ui/Text.h"
#include "state/PlayTime.h"
#include "state/SceneNames.h"

void Break_Screen::awake() {
    if (platform::GameObject* holder = scene().find("Script_Holder")) audio_ = holder->get_component<AudioIM>();
}

void Break_Screen::start() {
    // A day that ended while the game was away is over here too.
    PlayTime::roll_day(engine().store(), engine().wall_clock().now());
    Played_Text->text = played_words(PlayTime::today(engine().store()).played);
}

void Break_Screen::Home_Pressed() {
    click();
    engine().scenes().load_scene(SceneNames::Main_Menu_IM);
}

void Break_Screen::More_Time_Pressed() {
    click();
    platform::GrownUpGate* gate = platform::GrownUpGate::of(engine());
    if (gate == nullptr) {
        platform::log_plain("No grown-up question in this game: no more time");
        return;
    }
    // The callback captures the engine rather than this, so the answer does not depend on the
    // screen still existing.
    platform::Engine* engine_now = &engine();
    gate->ask("15 more minutes of play", [engine_now] {
        PlayTime::grant_more(engine_now->store());
        platform::log_plain("A grown-up gave 15 more minutes of play");
        engine_now->scenes().load_scene(SceneNames::Main_Menu_IM);
    });
}

std::string Break_Screen::played_words(std::int32_t seconds) {
    // Whole minutes, rounded down: 59 seconds reads "0 minutes", 119 reads "1 minute".
    const std::int32_t minutes = seconds / 60;
    return "You played " + std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes") + " today.";
}

void Break_Screen::click() {
    if (audio_ != nullptr) audio_->playButtonClickSound();
}
