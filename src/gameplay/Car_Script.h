#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

// On the drivable car: switches the scenery sectors as the car passes the
// zone triggers, since the character is hidden while it drives.
class Car_Script : public platform::Component {
public:
    using ObjectRef = platform::Ref<platform::GameObject>;

    ObjectRef Right_Env{this, "Right_Env"};
    ObjectRef Left_Env{this, "Left_Env"};
    ObjectRef Lower_Env{this, "Lower_Env"};
    ObjectRef Upper_Env{this, "Upper_Env"};

    void on_trigger_enter(platform::Collider& other) override;
};
