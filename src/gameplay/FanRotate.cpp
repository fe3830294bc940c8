#include "gameplay/FanRotate.h"

#include "platform/core/Transform.h"

void FanRotate::update() {
    platform::Vec3 axis = platform::Vec3::right();  // also for a value outside the three
    if (RotateAxis == Y) axis = platform::Vec3::up();
    if (RotateAxis == Z) axis = platform::Vec3::forward();
    transform().rotate_local(axis, speed);
}
