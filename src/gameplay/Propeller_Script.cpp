/*
 * Scales each turn by frame time: 0.02 s gives one degree.
 */
#include "gameplay/Propeller_Script.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

void Propeller_Script::update() {
    transform().rotate_local(platform::Vec3::up(), kDegreesPerSecond * engine().time().delta_time());
}
