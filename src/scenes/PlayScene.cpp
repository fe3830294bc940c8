// The park, under both of its names. "Game_Play_IM" is free play;
// "Game_Play_Scene" is the level road and also carries the level's timer
// (MainScript with its countdown text and time-up panel). Everything else is
// the same park: the builders in PlayScene*.cpp make it part by part.
#include "scenes/PlayScene.h"

#include "audio/AudioIM.h"
#include "gameplay/Game_Play_IM.h"
#include "gameplay/Lift_Up_Taker.h"
#include "gameplay/MainScript.h"
#include "gameplay/Player_Script.h"
#include "gameplay/Tap_Guard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/PlayParts.h"
#include "scenes/SceneKit.h"
#include "state/SceneNames.h"
#include "state/StaticVariables.h"

using platform::GameObject;

namespace {

// The references that cross from one part of the park to another.
void link_parts(PlayParts& parts) {
    for (GameObject* character : parts.characters) {
        auto* player = character->get_component<Player_Script>();
        player->Lift_Up_Taker_Obj = parts.lift;
    }
    parts.game_canvas->get_component<Tap_Guard>()->Rings.set(parts.ride_rings);
}

void add_level_timer(PlayParts& parts) {
    MainScript& timer = parts.game_canvas->add_component<MainScript>();
    timer.ChotaCar = parts.car;
    timer.TimeText = parts.time_text;
    timer.pause_Button = parts.pause_button;
    timer.Time_Up = parts.time_up;
    // The first picture of the level shows its whole limit; every frame from
    // the first one on shows the time counted down.
    parts.time_text->text = MainScript::ToHourseMinutesSeconds(MainScript::limit_for_level(StaticVariables::MaxLevels));
    // Play on without the limit for the rest of the level.
    platform::Button& unlimited = SceneKit::button(parts.scene, *parts.pause_panel, "Add_Play", {800, 190, 300, 160},
                                                   "No timer", SceneKit::colours::blue);
    unlimited.add_listener([&timer] { timer.Add_Play(); });
}

}  // namespace

void build_play_scene(platform::Scene& scene) {
    PlayParts parts{scene};
    parts.level_road = scene.name() == SceneNames::Game_Play_Scene;

    // A view of the whole park for the moments no ride or child camera is on.
    parts.camera("Park_Camera", nullptr, {0, 40, -70}, {0, 0, 10}, -10.0f);
    GameObject* holder = nullptr;
    parts.audio = &SceneKit::add_script_holder(scene, holder);
    parts.gm = &holder->add_component<Game_Play_IM>();

    build_play_looks(parts);
    build_play_grounds(parts);
    build_play_props(parts);
    build_play_ui(parts);
    build_play_characters(parts);
    build_play_rides(parts);
    build_play_lift(parts);
    build_play_slides(parts);
    build_play_sounds(parts);
    link_parts(parts);
    if (parts.level_road) add_level_timer(parts);
    build_play_missions(parts);
    build_play_break(parts);
    build_play_help(parts);
}
