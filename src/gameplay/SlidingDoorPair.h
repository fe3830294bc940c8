#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// A pair of sliding door leaves in a trigger area: open while the character
// stands in it, closed behind it. Both lift door pairs are one of these.
class SlidingDoorPair : public platform::Component {
public:
    platform::Ref<platform::GameObject> Right_Door{this, "Right_Door"};
    platform::Ref<platform::GameObject> Left_Door{this, "Left_Door"};
    float left_Door_Value = 0.0f;  // local X of each leaf when open
    float right_Door_Value = 0.0f;
    float left_Door_Closing_Value = 0.0f;  // and when closed
    float right_Door_Closing_Value = 0.0f;

    void on_trigger_enter(platform::Collider& other) override;
    void on_trigger_exit(platform::Collider& other) override;
};
