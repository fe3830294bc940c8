#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Game_Play_IM;

namespace platform {
class GameObject;
}

// Keeps the park's buttons in step with what the child sees, once a frame
// after everything else has moved:
//   - a ride's get-in button and the glowing ring round its boarding area
//     hide while that ride is in use (its camera is on): the car's "Drive!"
//     would otherwise stay up all the drive, since the hidden child never
//     leaves the car's area; the ring shows again once the ride is free;
//   - the pause button takes no taps (nor the Escape key) while a result is
//     shown, so nothing opens over it.
class Tap_Guard : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::LateUpdate;
    platform::Ref<Game_Play_IM> Controller{this, "Controller"};
    platform::Ref<platform::GameObject> Pause_Button{this, "Pause_Button"};
    // The level-failed dialogue, the time-up panel...
    platform::RefList<platform::GameObject> Results{this, "Results", 1};
    // The rides' rings: car, flying swing, pendulum swing, horses.
    platform::RefList<platform::GameObject> Rings{this, "Rings", 4};

    void late_update() override;
};
