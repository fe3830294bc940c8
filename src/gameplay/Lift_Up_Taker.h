#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// The lift to the slides: the character stepping into its area sends the
// cabin up; a slide point at the top sends it back down.
class Lift_Up_Taker : public platform::Component {
public:
    platform::Ref<platform::GameObject> Up_Taker{this, "Up_Taker"};
    float up_Max_Value = 0.0f;    // local Y of the cabin at the top stop
    float Down_Max_Value = 0.0f;  // local Y of the cabin at the bottom stop

    void on_trigger_enter(platform::Collider& other) override;
    void Down_Taker();

    static constexpr double kUpSeconds = 20.0;
    static constexpr double kDownSeconds = 14.0;
};
