/*
 * Sets up the play scene and swaps the player between walking and the rides. start() dresses the
 * park, shows the stored character, hides the ride controls, then looks up audio and missions.
 * Boarding handlers hide the character and turn on the ride's camera; leaving handlers reverse
 * that and finish through Put_Back_Stored_Character(). The character is read from the store on
 * every call, so there is no second copy to keep in step.
 */
#include "gameplay/Game_Play_IM.h"

#include <algorithm>
#include <string>

#include "audio/AudioIM.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/KeyValueStore.h"
#include "state/StaticVariables.h"
#include "state/StoredKeys.h"
#include "state/Wrapping.h"

namespace {

// How each play mode dresses the park: its sky, a step in between, its set.
struct ModeLook {
    std::int32_t mode;
    Game_Play_IM::MaterialRef Game_Play_IM::*sky;
    // May be null when a mode needs no extra step, as for mode 3.
    void (*in_between)(Game_Play_IM&);
    Game_Play_IM::MaterialList Game_Play_IM::*set;
};

const ModeLook kModeLooks[] = {
    {1, &Game_Play_IM::sunnysky, [](Game_Play_IM&) { platform::log_plain("this is mode 1"); }, &Game_Play_IM::Sunny},
    {2, &Game_Play_IM::SnowSky, [](Game_Play_IM& gm) { gm.snowfall->set_active(true); }, &Game_Play_IM::Snow},
    {3, &Game_Play_IM::NightSky, nullptr, &Game_Play_IM::Night},
};

}  // namespace

// The slots keep the addresses of the reference members, not of the objects they point to, so each
// use follows the reference as it is then. The order matters: slot 0 is the character stored as
// number 1.
Game_Play_IM::Game_Play_IM()
    : characters_{{
          {&Dummy1, &Dummy1_Camera},
          {&Dummy2, &Dummy2_Camera},
          {&Dummy3, &Dummy3_Camera},
          {&Dummy4, &Dummy4_Camera},
          {&Dummy5, &Dummy5_Camera},
          {&Dummy6, &Dummy6_Camera},
          {&Dummy7, &Dummy7_Camera},
          {&Dummy8, &Dummy8_Camera},
      }} {}

void Game_Play_IM::start() {
    Dress_Park_For_Mode();
    // Time scale and listener volume belong to the engine, and MainScript sets both to 0 when time
    // runs out, so they are put back here.
    engine().time().set_time_scale(1.0f);
    engine().audio().set_listener_volume(1.0f);
    Active_Player_Check();
    Hide_Ride_Controls();
    // With no valid stored number Active_Player_Check() has shown nobody, so the first character
    // stands in. The store itself is not changed.
    if (Stored_Character() == nullptr) {
        Dummy1->set_active(true);
        Dummy1_Camera->set_active(true);
        Hide_Other_Cameras(characters_[0]);
    }

    platform::GameObject* holder = scene().find("Script_Holder");
    audio_Obj = holder != nullptr ? holder->get_component<AudioIM>() : nullptr;
    if (audio_Obj != nullptr) {
        audio_Obj->playMusic(-1);
    } else {
        platform::log_error("Game_Play_IM: no audio manager on \"Script_Holder\"; the park starts without music");
    }

    Missions = scene().find_with_tag("Missions_Holder");
    // Turns a level counted from 1 into an index from 0: level 3 gives 2.
    level_Number = Wrapping::subtract(StaticVariables::MaxLevels, 1);
    platform::log_plain("gameplay loaded level =" + std::to_string(level_Number));
    if (Missions == nullptr) {
        platform::log_error("Game_Play_IM: no active object tagged \"Missions_Holder\"; the level has no missions");
        // Missions_Holder stays empty in this case, so code that indexes it has to check its size
        // first.
        return;
    }
    for (platform::GameObject* mission : Missions->children()) Missions_Holder.push_back(mission);
}

void Game_Play_IM::Dress_Park_For_Mode() {
    const std::int32_t mode = engine().store().get_int(StoredKeys::MyMode);
    for (const ModeLook& look : kModeLooks) {
        // A stored mode outside the table matches no row, and the park keeps the look the scene
        // was built with.
        if (look.mode != mode) continue;
        scene().render_settings().skybox = (this->*look.sky).get();
        if (look.in_between != nullptr) look.in_between(*this);
        Copy_Material_Set(this->*look.set);
    }
}

void Game_Play_IM::Copy_Material_Set(const MaterialList& set) {
    // A set shorter than ApplyMaterials is a scene fault; copy what it has rather than read past it.
    if (set.size() < ApplyMaterials.size()) {
        platform::log_error("Game_Play_IM: material set " + std::string(set.field()) + " has " +
                            std::to_string(set.size()) + " entries for " + std::to_string(ApplyMaterials.size()) +
                            " materials");
    }
    const std::size_t count = std::min(set.size(), ApplyMaterials.size());
    // Writes into the existing materials instead of swapping them, so everything that already uses
    // them changes its look. With 8 materials and a set of 5, the first 5 change and the last 3
    // stay as they are.
    for (std::size_t i = 0; i < count; ++i) ApplyMaterials[i]->copy_properties_from(*set[i]);
}

void Game_Play_IM::Hide_Ride_Controls() {
    Car_Camera->set_active(false);
    Car_Controls_Canvas->set_active(false);
    Get_In_Button->set_active(false);
    H_Jhola_In_Button->set_active(false);
    H_Jhola_Out_Button->set_active(false);
    Horse_Get_In->set_active(false);
    Horse_Out->set_active(false);
    Peeng_In_Button->set_active(false);
    Peeng_Out_Button->set_active(false);
}

// ---- The stored character ----

const Game_Play_IM::CharacterSlot* Game_Play_IM::Stored_Character() const {
    const std::int32_t n = engine().store().get_int(StoredKeys::Selected_Gun);
    // The stored number counts from 1: 3 gives index 2, while 0 or 9 gives null. The check must
    // come before the cast to an unsigned index.
    if (n < 1 || n > static_cast<std::int32_t>(characters_.size())) return nullptr;
    return &characters_[static_cast<std::size_t>(n - 1)];
}

void Game_Play_IM::Hide_Other_Cameras(const CharacterSlot& shown) {
    for (const CharacterSlot& slot : characters_) {
        // Compares the addresses of the references, not the cameras behind them. The shown slot's
        // camera is skipped, not switched on; callers set its state themselves.
        if (slot.camera != shown.camera) (*slot.camera)->set_active(false);
    }
}

void Game_Play_IM::Active_Player_Check() {
    const CharacterSlot* slot = Stored_Character();
    if (slot == nullptr) return;
    (*slot->character)->set_active(true);
    (*slot->camera)->set_active(true);
    Hide_Other_Cameras(*slot);
}

void Game_Play_IM::Active_Player_Convert_False() {
    const CharacterSlot* slot = Stored_Character();
    if (slot == nullptr) return;
    (*slot->character)->set_active(false);
    (*slot->camera)->set_active(false);
    // The slot's own camera was switched off just above and this covers the other seven, so no
    // follow camera stays on beside the ride's.
    Hide_Other_Cameras(*slot);
}

// Shared end of all the put-back operations. Only the position is taken from the point; the
// character keeps its rotation.
void Game_Play_IM::Put_Back_Stored_Character(platform::GameObject& point) {
    const CharacterSlot* slot = Stored_Character();
    if (slot == nullptr) return;
    (*slot->character)->set_active(true);
    (*slot->camera)->set_active(true);
    Hide_Other_Cameras(*slot);
    (*slot->character)->transform().set_position(point.transform().position());
}

// ---- Placement operations ----

void Game_Play_IM::Active_Player_Position_Allocator() { Put_Back_Stored_Character(*Car_Exit_Point); }

void Game_Play_IM::Active_Player_Horizontal_Allocator() { Put_Back_Stored_Character(*Horizontal_Jholla_Exit_Point); }

void Game_Play_IM::Active_Player_Peengh_Allocator() { Put_Back_Stored_Character(*Peengh_Point); }

void Game_Play_IM::Active_Player_Horse_Jhulla_Allocator() {
    // Checked here as well as in the shared helper, so that without a stored character the ride
    // camera is left alone too.
    if (Stored_Character() == nullptr) return;
    // Already off when Ghoora_Jhoola_Ger_Out_Pressed() calls this; it matters when the operation
    // is called directly.
    Ghora_Jhoola_Camera->set_active(false);
    Put_Back_Stored_Character(*Horse_Jholla_Exit_Point);
}

// ---- Car ----

void Game_Play_IM::Set_Car_Constraints(bool frozen) {
    auto* body = Car->get_component<platform::Rigidbody>();
    if (body == nullptr) {
        platform::log_error("Game_Play_IM: \"" + Car->name() + "\" has no physics body to free or freeze");
        return;
    }
    // FreezeAll locks movement and rotation, so a parked car cannot roll or be pushed; None hands
    // it back to physics for driving.
    body->set_constraints(frozen ? platform::RigidbodyConstraints::FreezeAll : platform::RigidbodyConstraints::None);
}

void Game_Play_IM::Get_In_Pressed() {
    Car_Camera->set_active(true);
    Car_Controls_Canvas->set_active(true);
    Joystick->set_active(false);
    Active_Player_Convert_False();
    // Exit_Button_Pressed() leaves the body frozen, so without this the car could not move on the
    // next drive.
    Set_Car_Constraints(false);
    Arrow->set_active(false);
}

void Game_Play_IM::Exit_Button_Pressed() {
    Car_Controls_Canvas->set_active(false);
    Car_Camera->set_active(false);
    Arrow->set_active(true);
    Get_In_Button->set_active(false);
    // The arrow is placed at the point's position at the moment of leaving, not at the one it had
    // when the drive began.
    Arrow->transform().set_position(Arrow_Point->transform().position());
    Joystick->set_active(true);
    // Stops the car where it stands before the character reappears at the exit point.
    Set_Car_Constraints(true);
    Active_Player_Position_Allocator();
}

// ---- Horizontal swing ----

void Game_Play_IM::Horizontal_Jhoola_Get_In_Pressed() {
    H_Jhola_Camera->set_active(true);
    Active_Player_Convert_False();
    H_Jhola_In_Button->set_active(false);
    Joystick->set_active(false);
    // The way out appears only once the ride has begun; leaving hides it again and does not bring
    // the boarding button back.
    H_Jhola_Out_Button->set_active(true);
}

void Game_Play_IM::Horizontal_Jhoola_Get_Out_Pressed() {
    H_Jhola_Camera->set_active(false);
    Joystick->set_active(true);
    H_Jhola_Out_Button->set_active(false);
    Active_Player_Horizontal_Allocator();
}

// ---- Pendulum swing ----

void Game_Play_IM::Peengh_Jhoola_Ger_In_Pressed() {
    Active_Player_Convert_False();
    Peeng_In_Button->set_active(false);
    Joystick->set_active(false);
    Peeng_Out_Button->set_active(true);
    Peeng_Camera->set_active(true);
}

void Game_Play_IM::Peengh_Jhoola_Ger_Out_Pressed() {
    Active_Player_Peengh_Allocator();
    Peeng_Camera->set_active(false);
    // Boarding already hid this button; repeating it ensures that both swing buttons are off after
    // leaving, even if it was shown during the ride.
    Peeng_In_Button->set_active(false);
    Joystick->set_active(true);
    Peeng_Out_Button->set_active(false);
}

// ---- Horse ride ----

void Game_Play_IM::Ghoora_Jhoola_Ger_In_Pressed() {
    Active_Player_Convert_False();
    Horse_Get_In->set_active(false);
    Joystick->set_active(false);
    Horse_Out->set_active(true);
    Ghora_Jhoola_Camera->set_active(true);
}

void Game_Play_IM::Ghoora_Jhoola_Ger_Out_Pressed() {
    Ghora_Jhoola_Camera->set_active(false);
    Horse_Get_In->set_active(false);
    Joystick->set_active(true);
    Horse_Out->set_active(false);
    // Last step: the character and its follow camera come back after the ride's camera has gone
    // off.
    Active_Player_Horse_Jhulla_Allocator();
}
