#include "gameplay/Lift_Up_Taker.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

void Lift_Up_Taker::on_trigger_enter(platform::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    platform::log_plain("Move_Up");
    scene().tweens().move_local_y(*Up_Taker, up_Max_Value, kUpSeconds);
}

// A new move replaces a running one, so the cabin turns round from wherever it is.
void Lift_Up_Taker::Down_Taker() { scene().tweens().move_local_y(*Up_Taker, Down_Max_Value, kDownSeconds); }
