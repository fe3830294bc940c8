/*
 * Ends a slide when the dummy enters the pool: control passes to the real character at the pool's
 * position, and the dummy is reset at its starting point and switched off. Triggers with other
 * tags are ignored.
 */
#include "gameplay/Dummy_Plauer_Game.h"

#include "audio/AudioIM.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"

void Dummy_Plauer_Game::awake() {
    platform::GameObject* holder = scene().find("Script_Holder");
    Audio_Obj = holder != nullptr ? holder->get_component<AudioIM>() : nullptr;
    // Only logged, because the ride can finish without sound; the trigger handler checks the
    // pointer again.
    if (Audio_Obj == nullptr) {
        platform::log_error("Dummy_Plauer_Game: no audio manager on \"Script_Holder\" for \"" + game_object().path() +
                            "\"");
    }
}

void Dummy_Plauer_Game::on_trigger_enter(platform::Collider& other) {
    if (!other.game_object().compare_tag("Swim_Area")) return;
    if (Audio_Obj != nullptr) {
        Audio_Obj->playHooting(-2);
        Audio_Obj->playHornClickSound();
    }
    platform::log_plain("I'm in swim area");
    Original_player->set_active(true);
    Camera->set_active(true);
    // The character lands inside the pool's trigger, so its own swim reaction follows.
    Original_player->transform().set_position(other.game_object().transform().position());
    if (auto* animator = Original_player->get_component<platform::Animator>()) animator->set_bool("Swim_Area", true);
    Camera_Dum->set_active(false);
    transform().set_position(Initial_Point->transform().position());
    transform().set_rotation(Initial_Point->transform().rotation());
    // Moving the transform does not stop the body, so the speed gained on this slide would carry
    // into the next ride.
    if (auto* body = game_object().get_component<platform::Rigidbody>()) body->set_velocity({0, 0, 0});
    // Last, once the reset is complete, so the dummy is ready whenever it is activated again.
    game_object().set_active(false);
}
