/*
 * Switches off each ride's get-in button while its camera is active, then sets whether the pause
 * button takes taps.
 */
#include "gameplay/Tap_Guard.h"

#include "gameplay/Game_Play_IM.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace {

// Works one way: the button is not switched back on here when the camera goes off.
void hide_while_in_use(platform::GameObject& get_in, const platform::GameObject& ride_camera) {
    if (get_in.active_self() && ride_camera.active_in_hierarchy()) get_in.set_active(false);
}

}  // namespace

void Tap_Guard::late_update() {
    Game_Play_IM& gm = *Controller;
    hide_while_in_use(*gm.Get_In_Button, *gm.Car_Camera);
    hide_while_in_use(*gm.H_Jhola_In_Button, *gm.H_Jhola_Camera);
    hide_while_in_use(*gm.Peeng_In_Button, *gm.Peeng_Camera);
    hide_while_in_use(*gm.Horse_Get_In, *gm.Ghora_Jhoola_Camera);

    bool result_shown = false;
    for (platform::GameObject* result : Results) result_shown = result_shown || result->active_in_hierarchy();
    // Worked out afresh each frame, so the button takes taps again once the last result closes.
    if (auto* pause = Pause_Button->get_component<platform::Button>()) pause->interactable = !result_shown;
}
