#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioIM;

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

// On each sliding dummy: when it lands in the pool the real character comes
// back, in the water, and the dummy returns to the top for the next ride.
class Dummy_Plauer_Game : public platform::Component {
public:
    using ObjectRef = platform::Ref<platform::GameObject>;

    ObjectRef Initial_Point{this, "Initial_Point"};
    ObjectRef Original_player{this, "Original_player"};
    ObjectRef Camera_Dum{this, "Camera_Dum"};
    ObjectRef Camera{this, "Camera"};
    // Found on "Script_Holder" when the dummy first becomes active.
    AudioIM* Audio_Obj = nullptr;

    void awake() override;
    void on_trigger_enter(platform::Collider& other) override;
};
