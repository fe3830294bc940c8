/*
 * Works out from each ride's camera, afresh every frame, whether its button and ring may show, and
 * from the result panels whether pause takes taps. A table of pointers to controller members pairs
 * button with camera, and a ride's place in it is also its ring's index.
 */
#include "gameplay/Tap_Guard.h"

#include <array>
#include <cstddef>

#include "gameplay/Game_Play_IM.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace {

using ObjectField = platform::Ref<platform::GameObject> Game_Play_IM::*;

struct Ride {
    ObjectField get_in;
    ObjectField camera;
};

// In the order of the rings.
constexpr std::array<Ride, 4> kRides = {{
    {&Game_Play_IM::Get_In_Button, &Game_Play_IM::Car_Camera},
    {&Game_Play_IM::H_Jhola_In_Button, &Game_Play_IM::H_Jhola_Camera},
    {&Game_Play_IM::Peeng_In_Button, &Game_Play_IM::Peeng_Camera},
    {&Game_Play_IM::Horse_Get_In, &Game_Play_IM::Ghora_Jhoola_Camera},
}};

}  // namespace

void Tap_Guard::late_update() {
    Game_Play_IM& gm = *Controller;
    for (std::size_t i = 0; i < kRides.size(); ++i) {
        platform::GameObject& get_in = *(gm.*kRides[i].get_in);
        const bool in_use = (gm.*kRides[i].camera)->active_in_hierarchy();
        // One way only: the button is never shown again from here.
        if (in_use && get_in.active_self()) get_in.set_active(false);
        // Equal means the ring is wrong: shown in use, or hidden while free.
        if (i < Rings.size() && Rings[i]->active_self() == in_use) Rings[i]->set_active(!in_use);
    }

    bool result_shown = false;
    for (platform::GameObject* result : Results) result_shown = result_shown || result->active_in_hierarchy();
    if (auto* pause = Pause_Button->get_component<platform::Button>()) pause->interactable = !result_shown;
}
