/*
 * Hands the entered trigger's tag to the shared zone table; sectors go in struct field order,
 * Upper before Lower.
 */
#include "gameplay/Car_Script.h"

#include "gameplay/EnvironmentZones.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void Car_Script::on_trigger_enter(platform::Collider& other) {
    const EnvironmentSectors sectors{Right_Env.get(), Left_Env.get(), Upper_Env.get(), Lower_Env.get()};
    EnvironmentZones::apply(other.game_object().tag(), sectors);
}
