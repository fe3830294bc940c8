#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioIM;
class Game_Play_IM;
class Lift_Up_Taker;

namespace platform {
class Animator;
class Collider;
class GameObject;
class Text;
class ThirdPersonController;
}  // namespace platform

// One on each playable character: its reaction to the park's trigger areas
// (ride buttons, scenery sectors, slide tops, game-end areas, the pool).
class Player_Script : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    using ObjectRef = platform::Ref<platform::GameObject>;

    // Taken from the character's own object when it first becomes active.
    platform::ThirdPersonController* tp_obj = nullptr;
    platform::Animator* anim = nullptr;

    platform::Ref<platform::Text> Appreciation_Text{this, "Appreciation_Text"};
    ObjectRef Add_Panel{this, "Add_Panel"};
    ObjectRef joystick_Controls{this, "joystick_Controls"};
    ObjectRef Right_Env{this, "Right_Env"};
    ObjectRef Left_Env{this, "Left_Env"};
    ObjectRef Lower_Env{this, "Lower_Env"};
    ObjectRef Upper_Env{this, "Upper_Env"};
    // Found on "Script_Holder" when the character first becomes active.
    Game_Play_IM* GM_Obj = nullptr;
    AudioIM* Audio_Obj = nullptr;
    platform::Ref<Lift_Up_Taker> Lift_Up_Taker_Obj{this, "Lift_Up_Taker_Obj"};
    // True while the countdown after leaving the water runs.
    bool imout = false;
    ObjectRef Fail_Dialogue{this, "Fail_Dialogue"};
    float counter = 0.0f;

    static constexpr float kLandSpeed = 1.45f;
    static constexpr float kSwimSpeed = 5.0f;

    void awake() override;
    void update() override;
    void on_trigger_enter(platform::Collider& other) override;
    void on_trigger_exit(platform::Collider& other) override;

private:
    void Take_Own_Controllers();
    void Find_Script_Holder();
    void Enter_Swim_Area();
    void Exit_Swim_Area();
    void Fail_Level(platform::GameObject& area);
    void Enter_Zone(std::string_view tag);
    void Enter_Slide_Point();
    void Set_Move_Speed(float multiplier);
    void Set_Swim_Animation(bool swimming);

    platform::Sequence Animation_Delayer();
    platform::Sequence Animation_Delayer_To_Walk();
    platform::Sequence Add_Delay_Sequence();
};
