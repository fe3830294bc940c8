/*
 * Answers the trigger areas a character walks into or out of by looking up the area's tag in a
 * fixed table and running the action beside it. awake() finds the components these actions use,
 * and each use tests for null, so a missing one costs only its own effect. Entering or leaving the
 * water also starts sequences that complete the change of speed, tag and panel after a wait. In
 * the meantime update() runs the countdown on the screen, sharing imout and counter with the swim
 * exit.
 */
#include "gameplay/Player_Script.h"

#include <string>
#include <string_view>

#include "audio/AudioIM.h"
#include "gameplay/EnvironmentZones.h"
#include "gameplay/Game_Play_IM.h"
#include "gameplay/Lift_Up_Taker.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/movement/ThirdPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/ui/Text.h"

namespace {

// A get-in button of the controller that a ride's trigger area shows.
using RideButton = platform::Ref<platform::GameObject> Game_Play_IM::*;

// One table line: the action runs when the area carries the tag. `act` is a plain function
// pointer, so the lambdas put here must capture nothing and get the character as `self`.
struct TriggerRow {
    std::string_view tag;
    void (*act)(Player_Script& self, platform::Collider& other);
};

// The button is a template argument rather than a parameter, which gives every button its own
// function with the signature TriggerRow needs.
template <RideButton Button>
void show_ride_button(Player_Script& self, platform::Collider&) {
    if (self.GM_Obj != nullptr) (self.GM_Obj->*Button)->set_active(true);
}

template <RideButton Button>
void hide_ride_button(Player_Script& self, platform::Collider&) {
    if (self.GM_Obj != nullptr) (self.GM_Obj->*Button)->set_active(false);
}

}  // namespace

// Switches the sectors, text and panel off itself, so the start doesn't depend on how the scene
// left them.
void Player_Script::awake() {
    Take_Own_Controllers();
    Right_Env->set_active(false);
    Left_Env->set_active(false);
    Upper_Env->set_active(false);
    Lower_Env->set_active(false);
    Appreciation_Text->enabled = false;
    Add_Panel->set_active(false);
    imout = false;
    Find_Script_Holder();
}

void Player_Script::Take_Own_Controllers() {
    anim = game_object().get_component<platform::Animator>();
    tp_obj = game_object().get_component<platform::ThirdPersonController>();
    // Only logged: the character stays in play, and Set_Move_Speed() and Set_Swim_Animation() do
    // nothing for the missing part.
    if (anim == nullptr || tp_obj == nullptr) {
        platform::log_error("Player_Script: \"" + game_object().path() +
                            "\" lacks its animation or movement controller; it will neither swim nor change speed");
    }
}

void Player_Script::Find_Script_Holder() {
    platform::GameObject* holder = scene().find("Script_Holder");
    GM_Obj = holder != nullptr ? holder->get_component<Game_Play_IM>() : nullptr;
    Audio_Obj = holder != nullptr ? holder->get_component<AudioIM>() : nullptr;
    if (GM_Obj == nullptr || Audio_Obj == nullptr) {
        platform::log_error("Player_Script: \"Script_Holder\" lacks the level controller or the audio manager");
    }
}

void Player_Script::update() {
    // counter starts at 4 and is cut to a whole number after the subtraction, so the text reads 3,
    // 2, 1. Add_Delay_Sequence() clears imout after 2.5 seconds, at about 1.5, which ends the
    // countdown before it could show 0.
    if (!(imout && counter >= 1.0f)) return;
    counter -= engine().time().delta_time();
    Appreciation_Text->text = std::to_string(static_cast<int>(counter));
}

void Player_Script::on_trigger_enter(platform::Collider& other) {
    // Walked in this order, each row reading the tag afresh, so that a row
    // which retags the area keeps later rows from firing on the same contact.
    static constexpr auto swim = [](Player_Script& self, platform::Collider&) { self.Enter_Swim_Area(); };
    static constexpr auto fail = [](Player_Script& self, platform::Collider& o) { self.Fail_Level(o.game_object()); };
    // Five rows share this action, so it passes the tag on to tell them apart.
    static constexpr auto zone = [](Player_Script& self, platform::Collider& o) {
        self.Enter_Zone(o.game_object().tag());
    };
    static constexpr auto slide = [](Player_Script& self, platform::Collider&) { self.Enter_Slide_Point(); };
    static constexpr TriggerRow kEnterRows[] = {
        {"Swim_Area", swim},
        {"Ghora_Point", show_ride_button<&Game_Play_IM::Horse_Get_In>},
        {"Game_End_Collider", fail},
        {"Center_Env", zone},
        {"Right_Env", zone},
        {"Left_Env", zone},
        {"Upper_Env", zone},
        {"Lower_Env", zone},
        {"Slide_Point_One", slide},
        {"Slide_Point_Two", slide},
        {"Slide_Point_Three", slide},
        {"Car", show_ride_button<&Game_Play_IM::Get_In_Button>},
        {"Horizontal_Jholla_POint", show_ride_button<&Game_Play_IM::H_Jhola_In_Button>},
        {"Peengh_Point", show_ride_button<&Game_Play_IM::Peeng_In_Button>},
    };
    for (const TriggerRow& row : kEnterRows) {
        if (other.game_object().compare_tag(row.tag)) row.act(*this, other);
    }
}

void Player_Script::on_trigger_exit(platform::Collider& other) {
    static constexpr auto swim_out = [](Player_Script& self, platform::Collider&) { self.Exit_Swim_Area(); };
    // Only effects that last as long as the contact have a row here: the ride buttons and the
    // swimming. Zones, slide points and the failed level stay as entering left them.
    static constexpr TriggerRow kExitRows[] = {
        {"Car", hide_ride_button<&Game_Play_IM::Get_In_Button>},
        {"Peengh_Point", hide_ride_button<&Game_Play_IM::Peeng_In_Button>},
        {"Horizontal_Jholla_POint", hide_ride_button<&Game_Play_IM::H_Jhola_In_Button>},
        {"Swim_Area", swim_out},
        {"Ghora_Point", hide_ride_button<&Game_Play_IM::Horse_Get_In>},
    };
    for (const TriggerRow& row : kExitRows) {
        if (other.game_object().compare_tag(row.tag)) row.act(*this, other);
    }
}

void Player_Script::Enter_Swim_Area() {
    if (Audio_Obj != nullptr) Audio_Obj->playWaterSwiming(-1);
    platform::log_plain("In to swim area");
    Set_Swim_Animation(true);
    // The land speed holds for the first second in the water; Animation_Delayer() then sets the
    // swim speed.
    Set_Move_Speed(kLandSpeed);
    // This is the character's own tag, not the area's. It is away for a second, until
    // Animation_Delayer() restores "Player", and a search for that tag misses the character
    // meanwhile.
    game_object().set_tag("Untagged");
    start_sequence(Animation_Delayer());
}

void Player_Script::Exit_Swim_Area() {
    imout = true;
    // Set together with imout, as update() counts only while both allow it; a new exit starts
    // again from 4.
    counter = 4.0f;
    if (Audio_Obj != nullptr) Audio_Obj->playWaterSwiming(-2);
    Appreciation_Text->enabled = true;
    Add_Panel->set_active(true);
    start_sequence(Add_Delay_Sequence());
    platform::log_plain("Out Of swim area");
    Set_Swim_Animation(false);
    Set_Move_Speed(kLandSpeed);
    start_sequence(Animation_Delayer_To_Walk());
}

void Player_Script::Fail_Level(platform::GameObject& area) {
    // Retagged so that the same area cannot fail the level twice.
    area.set_tag("Untagged");
    // The scale belongs to the engine, not to this character, so all game time stands still until
    // something sets it again.
    engine().time().set_time_scale(0.0f);
    Fail_Dialogue->set_active(true);
    joystick_Controls->set_active(false);
}

void Player_Script::Enter_Zone(std::string_view tag) {
    EnvironmentZones::apply(tag, {Right_Env.get(), Left_Env.get(), Upper_Env.get(), Lower_Env.get()});
}

// All three slide tags end here and the tag is not passed on, so each slide point gets the same
// reaction.
void Player_Script::Enter_Slide_Point() {
    if (Audio_Obj != nullptr) Audio_Obj->playHooting(-1);
    Lift_Up_Taker_Obj->Down_Taker();
}

void Player_Script::Set_Move_Speed(float multiplier) {
    if (tp_obj != nullptr) tp_obj->move_speed_multiplier = multiplier;
}

void Player_Script::Set_Swim_Animation(bool swimming) {
    if (anim != nullptr) anim->set_bool("Swim_Area", swimming);
}

platform::Sequence Player_Script::Animation_Delayer() {
    co_await platform::wait_seconds(1.0);
    Set_Move_Speed(kSwimSpeed);
    game_object().set_tag("Player");
    platform::log_plain("delayer active");
}

platform::Sequence Player_Script::Animation_Delayer_To_Walk() {
    co_await platform::wait_seconds(1.0);
    // Sets the land speed a second time for the sake of a short dip. In at 0 s and out at 0.4 s,
    // Animation_Delayer() still sets the swim speed at 1.0 s, and this line takes it back at 1.4
    // s.
    Set_Move_Speed(kLandSpeed);
    platform::log_plain("delayer active two is");
}

platform::Sequence Player_Script::Add_Delay_Sequence() {
    co_await platform::wait_seconds(2.5);
    Appreciation_Text->enabled = false;
    // Stops update() from writing to the text that has just been hidden.
    imout = false;
    Add_Panel->set_active(false);
}
